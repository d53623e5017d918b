#pragma once

#include "porvane_client_core_export.h"
#include "session/IPersonTrackingOpener.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/CallbackHolder.h"

#include <QList>
#include <QObject>

#include <memory>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class ICallback;
class IEntitySignalService;
} // namespace sarvik::common

namespace sarvik::client::core {

class IMainWindow;

// Per user either idle or waiting: a waiting user has a name, one change
// callback and its listener; the matching change opens the window again and
// makes the user idle. The change callbacks run on the opener's thread.
class PORVANE_CLIENT_CORE_EXPORT PersonTrackingOpener : public QObject,
                                                        public IPersonTrackingOpener,
                                                        public qorb::common::TaskManager<qorb::common::CancellableOnly>,
                                                        public sarvik::common::CallbackHolder
{
    Q_OBJECT

public:
    PersonTrackingOpener(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                         std::shared_ptr<IMainWindow> mainWindow);
    ~PersonTrackingOpener() override;

    void openForUsers(QMap<int, QString> users) override;
    void reopenIfUserHasLocation(int userId, const QString& userName) override;
    void reopenIfUserLocationChanged(int userId, const QString& userName, int locationId) override;
    void userTrackingOpened(int userId) override;

private:
    using CallbackPtr = std::shared_ptr<sarvik::common::ICallback>;

    // False when the user already waits; otherwise the user waits from now.
    bool startWaiting(int userId, const QString& userName);
    // Runs the reopen step from the event loop, once the callback returned.
    void openTracking(int userId);
    void reopen(int userId);
    void dropCallbacks(int userId);
    void openWindow(int userId, const QString& userName, IMainWindow& window);

    QMap<int, QString> pendingUsers;
    QMap<int, QList<CallbackPtr>> reopenCallbacks;
    const std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService;
    // The opener does not keep the window alive.
    const std::weak_ptr<IMainWindow> mainWindow;
};

} // namespace sarvik::client::core
