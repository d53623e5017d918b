#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IAssignDoorProfileDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QDateTime>
#include <QList>
#include <QMessageBox>

#include <memory>
#include <optional>

namespace sarvik::common {
class IAccessControlAPIService;
}

namespace sarvik::db {
class DoorProfile;
}

namespace sarvik::client {

class PlaceholderTutorial;

namespace Ui {
class AssignDoorProfileDialog;
}

namespace core {
class CheckableEntityModel;
class EntitySelector;
} // namespace core

// Assigns one door profile to the checked doors from a start, never before
// the current minute, to an end or without one, fitted into each door's
// earlier assignments; may also replace the doors' managers. One save.
class AssignDoorProfileDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IAssignDoorProfileDialog, common::details::IAssignDoorProfileDialogMeta>
{
    Q_OBJECT

public:
    AssignDoorProfileDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                            std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                            std::shared_ptr<common::IAccessControlAPIService> accessControl,
                            const QMap<QString, QVariant>& pageArgs);
    ~AssignDoorProfileDialog() override;

public Q_SLOTS:
    void onDoorProfileChanged(int index);

Q_SIGNALS:
    void signalClearFCSelectorList();

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;

private:
    // The chosen start, moved to the current minute when earlier.
    QDateTime start() const;
    // The chosen end as typed; none when unlimited.
    std::optional<QDateTime> chosenEnd() const;
    bool refuse(QMessageBox::Icon icon, const QString& title, const QString& text);
    bool managersMissing() const;
    QStringList interlockedDoorNames() const;
    void fillProfiles();
    static bool isManaged(const std::shared_ptr<db::DoorProfile>& profile);

    const std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    const std::shared_ptr<common::IAccessControlAPIService> accessControl;
    Ui::AssignDoorProfileDialog* ui;
    int requestedProfileId = -1;
    QList<int> preselectedDoorIds;
    std::shared_ptr<db::DoorProfile> currentProfile;
    bool managed = false;
    core::CheckableEntityModel* doorModel = nullptr;
    core::CheckableEntityModel* userModel = nullptr;
    core::EntitySelector* doorSelector = nullptr;
    core::EntitySelector* userSelector = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
};

} // namespace sarvik::client
