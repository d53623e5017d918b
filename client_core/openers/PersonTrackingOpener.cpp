#include "openers/PersonTrackingOpener.h"

#include "CoreLogging.h"
#include "text/ModalMessageBox.h"
#include "session/IMainWindow.h"
#include "ui/UndockedWindow.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ui/IPersonTrackingWidget.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"

#include <QDebug>
#include <QTimer>
#include <QVariantMap>

#include <stdexcept>
#include <tuple>

namespace sarvik::client::core {

using sarvik::common::Predicate;

PersonTrackingOpener::PersonTrackingOpener(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<sarvik::common::IEntitySignalService> entitySignalService,
                                           std::shared_ptr<IMainWindow> mainWindow)
    : QObject(nullptr), qorb::common::TaskManager<qorb::common::CancellableOnly>(std::move(taskService)),
      sarvik::common::CallbackHolder(true), entitySignalService(std::move(entitySignalService)), mainWindow(mainWindow)
{
}

PersonTrackingOpener::~PersonTrackingOpener() = default;

void PersonTrackingOpener::openForUsers(QMap<int, QString> users)
{
    const std::shared_ptr<IMainWindow> window = mainWindow.lock();
    if (!window || users.isEmpty())
        return;
    if (users.size() >= 2) {
        ModalMessageBox::Request question;
        question.icon = QMessageBox::Question;
        question.title = tr("Open all person tracking?");
        question.text = tr("You have selected %1 users. Would you like to open the person tracking for all users?")
                            .arg(users.size());
        question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        if (ModalMessageBox::exec(question) != QMessageBox::Ok)
            return;
    }
    for (auto it = users.cbegin(); it != users.cend(); ++it)
        openWindow(it.key(), it.value(), *window);
}

bool PersonTrackingOpener::startWaiting(int userId, const QString& userName)
{
    if (pendingUsers.contains(userId))
        return false;
    pendingUsers.insert(userId, userName);
    return true;
}

void PersonTrackingOpener::reopenIfUserHasLocation(int userId, const QString& userName)
{
    if (!startWaiting(userId, userName))
        return;
    const auto callback = sarvik::common::Callback<QList<QPair<int, int>>>::create(
        this, [this, userId](const QList<QPair<int, int>>&) { openTracking(userId); }, provideContext());
    reopenCallbacks[userId] << callback;
    const Predicate ofUser = Predicate(Predicate::Equal, sarvik::db::User::Id, userId)
                                 .inContext(sarvik::db::HandleType::UserLastLocationRelation_UserHandle);
    entitySignalService->listenRelationLinked(callback, sarvik::db::RelationType::UserLastLocationRelation, ofUser)
        ->runManaged(this);
}

void PersonTrackingOpener::reopenIfUserLocationChanged(int userId, const QString& userName, int locationId)
{
    if (!startWaiting(userId, userName))
        return;
    const auto callback = sarvik::common::Callback<QList<int>>::create(
        this, [this, userId](const QList<int>&) { openTracking(userId); }, provideContext());
    reopenCallbacks[userId] << callback;
    const Predicate location(Predicate::Equal, sarvik::db::UserLastLocation::Id, locationId);
    entitySignalService->listenEntitiesUpdated(callback, sarvik::db::EntityType::UserLastLocation, location)
        ->runManaged(this);
}

void PersonTrackingOpener::userTrackingOpened(int userId)
{
    pendingUsers.remove(userId);
    dropCallbacks(userId);
}

void PersonTrackingOpener::openTracking(int userId)
{
    QTimer::singleShot(0, this, [this, userId] { reopen(userId); });
}

void PersonTrackingOpener::reopen(int userId)
{
    if (!pendingUsers.contains(userId))
        return;
    const QString userName = pendingUsers.take(userId);
    dropCallbacks(userId);
    if (const std::shared_ptr<IMainWindow> window = mainWindow.lock())
        openWindow(userId, userName, *window);
}

void PersonTrackingOpener::dropCallbacks(int userId)
{
    for (const CallbackPtr& callback : reopenCallbacks.take(userId))
        callback->doCleanup();
}

void PersonTrackingOpener::openWindow(int userId, const QString& userName, IMainWindow& window)
{
    const QVariantMap arguments{{QStringLiteral("userId"), userId}, {QStringLiteral("userName"), userName}};
    try {
        QWidget* container = undockedwindow::create<sarvik::common::IPersonTrackingWidget>(
            tr("%1 - Tracking").arg(userName), {arguments, window.mainWindowWidget()});
        container->show();
    } catch (const std::runtime_error& error) {
        // No plug-in provides the window: the request is logged, not raised.
        qCWarning(lcPorvaneCore) << "[PersonTracking] Tracking window not opened:" << error.what();
    }
}

} // namespace sarvik::client::core
