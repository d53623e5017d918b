#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::db {
class User;
}

namespace sarvik::client {

class AdditionalToolButton;

namespace core {
class EntityModel;
class IAuthContext;
} // namespace core

// Activation and highlighting of the selected users. A flag changes only once the service has stored it; a refusal
// is told and leaves the flags as they were.
class UserFlagActions : public QObject
{
    Q_OBJECT

public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    struct Hooks
    {
        // Runs the task under the page's task manager.
        std::function<void(const TaskPtr&)> run;
        // Names the operators holding the locks of a refused change.
        std::function<void(const TaskPtr&)> lockRefused;
        // The flags of the users changed.
        std::function<void()> changed;
    };

    UserFlagActions(QWidget& page, std::shared_ptr<common::IUsersAPIService> usersService,
                    std::shared_ptr<core::IAuthContext> authContext, core::EntityModel* members, Hooks hooks);
    ~UserFlagActions() override;

    // Deactivates them when all are active (once the operator confirmed), else activates them.
    void toggleActive(const QList<std::shared_ptr<db::User>>& users);
    // Cancels the highlighting when all are highlighted, else highlights them.
    void toggleHighlight(const QList<std::shared_ptr<db::User>>& users);
    // The actions' texts follow what they would do with these users.
    static void renameActions(AdditionalToolButton& button, const QList<std::shared_ptr<db::User>>& users);

private:
    void storeUserFlag(const TaskPtr& task, const QList<std::shared_ptr<db::User>>& users,
                       const std::function<void(const std::shared_ptr<db::User>&)>& apply, const QString& failureTitle);

    QWidget& page;
    const std::shared_ptr<common::IUsersAPIService> usersService;
    const std::shared_ptr<core::IAuthContext> authContext;
    core::EntityModel* const members;
    const Hooks hooks;
};

} // namespace sarvik::client
