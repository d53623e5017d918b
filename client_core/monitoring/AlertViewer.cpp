/*
 * Lets an operator work through alerts at doors that have cameras. alertsByDoor is the shared
 * state: firstBuild fills it from the manager, addAlert puts new alerts in front, and
 * onAlertDismissed takes entries out. selectDoor shows the first entry of a door and restarts the
 * players only when the door changes, while the pinned door tiles are filtered to the same doors
 * and can switch between them. Dismissals go through the manager and come back as a signal, except
 * in dismissAll, which stops listening first. Once no door is left, the viewer asks to be closed.
 */
#include "monitoring/AlertViewer.h"
#include "ui_AlertViewer.h"

#include "entitymanager/EntityManagerChangeSets.h"
#include "text/AsyncMessageBox.h"
#include "helpers/uihelper.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "session/IAlertsManager.h"
#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"
#include "widgets/GSTVideoPlayerWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorCameraRelation.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace sarvik::client {

namespace {

bool hasViewerText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

AlertViewer::AlertViewer(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         std::shared_ptr<core::IAlertsManager> alertsManager,
                         std::shared_ptr<common::IMonitorAPIService> monitorService,
                         std::shared_ptr<common::IAdditionalAPIService> additionalService,
                         std::shared_ptr<common::IEntitySignalService> entitySignalService,
                         qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, QWidget* parent)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent),
      alertsManager(std::move(alertsManager)), monitorService(std::move(monitorService)),
      additionalService(std::move(additionalService)), ui(new Ui::AlertViewer),
      entitySignalService(std::move(entitySignalService))
{
    // Only remembered here; the callback queued at the end of initUi acts on it, so a viewer
    // without the privilege still builds its form and then closes.
    authorized = authContext->requirePrivilege(common::Privilege::of<common::IMonitoringPageVexa>(),
                                               db::AdminPrivilegeAccessLevel::ReadAccess);
}

AlertViewer::~AlertViewer()
{
    delete ui;
}

AlertViewer::TaskPtr AlertViewer::loadData()
{
    // The viewer builds from the alerts manager's store; nothing to wait for.
    return getTaskService()->createNoOpTask();
}

void AlertViewer::initUi()
{
    ui->setupUi(this);
    // From here on addAlert touches the widgets, which setupUi has just created.
    built = true;
    uihelper::setStyleProperty(
        {ui->eventTitle, ui->locationTitle, ui->timeTitle, ui->userTitle, ui->insideLabel, ui->outsideLabel},
        "dialog-header", QStringLiteral("h3"));
    outsidePlayer = new GSTVideoPlayerWidget(monitorService, authContext, false, this);
    ui->verticalLayout_2->addWidget(outsidePlayer, 1);
    insidePlayer = new GSTVideoPlayerWidget(monitorService, authContext, false, this);
    ui->verticalLayout->addWidget(insidePlayer, 1);
    // Once: registering again on every door change would only grow the list.
    registerLeaveBlocker(outsidePlayer);
    registerLeaveBlocker(insidePlayer);
    connect(ui->dismissButton, &QPushButton::clicked, this, &AlertViewer::onDismissClicked);
    // The connection is kept so that dismissAll can cut exactly this one.
    dismissals = connect(alertsManager->signalObject(), &core::details::IAlertsManagerMeta::alertDismissed, this,
                         &AlertViewer::onAlertDismissed);
    connect(ui->dismissAllButton, &QPushButton::clicked, this, &AlertViewer::dismissAll);
    pinnedDoors = new PinnedDoorsWidget({getTaskService(), entitySignalService, monitorService, authContext,
                                         alertsManager, lifecycle.session().mainWindow()},
                                        this, std::nullopt, this);
    // Starts with an empty list of doors before initialize; firstBuild puts in the doors that have
    // alerts.
    pinnedDoors->setDoorIdFilter(QList<int>());
    pinnedDoors->setWrapping(true);
    pinnedDoors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pinnedDoors->initialize();
    ui->pinnedDoorsWrapper->layout()->addWidget(pinnedDoors);
    // The selection is followed only after the tiles have finished initializing.
    connect(pinnedDoors, &PinnedDoorsWidget::initializationFinished, this, &AlertViewer::followTileSelection);
    // After the container has heard that the viewer is ready.
    QTimer::singleShot(0, this, [this] {
        if (authorized)
            firstBuild();
        else
            closeViewer();
    });
}

QMap<int, AlertViewer::DoorCameras> AlertViewer::doorCameras(const common::DataSet& data) const
{
    QMap<int, DoorCameras> cameras;
    // Each door starts with empty addresses, so a door without cameras is still found, and links
    // to doors outside the data set can be told apart below.
    for (const auto& door : entitiesInDataSet<db::Door>(data))
        cameras.insert(door->getId(), {});
    // In each link the first id is the door and the second the camera. If two cameras of a door
    // share a direction, the later link overwrites the earlier one.
    for (const auto& link : data.getRelations().value(db::RelationType::DoorCameraRelation)) {
        const auto relation = std::dynamic_pointer_cast<db::DoorCameraRelation>(link.relation);
        const auto camera = queryEntities<db::Camera>(data, link.secondId, nullptr, EntityQuerySource::Cache);
        if (!relation || !camera || !cameras.contains(link.firstId))
            continue;
        DoorCameras& door = cameras[link.firstId];
        if (relation->getDirection() == db::DoorCameraRelationDirection::Inside) {
            door.insideAddress = camera->getRtspUrl();
            door.insideName = camera->getName();
        } else if (relation->getDirection() == db::DoorCameraRelationDirection::Outside) {
            door.outsideAddress = camera->getRtspUrl();
            door.outsideName = camera->getName();
        }
    }
    return cameras;
}

void AlertViewer::firstBuild()
{
    // Without data the camera map stays empty, so every alert is skipped below and the viewer ends
    // with the message.
    const auto data = alertsManager->getDoorsAndCameras();
    // Served without stream addresses to an operator without a camera right.
    const QMap<int, DoorCameras> cameras = data ? doorCameras(*data) : QMap<int, DoorCameras>();
    auto alerts = alertsManager->getAllAlerts();
    // Sorting oldest first and then prepending gives the newest-first lists: alerts of one door at
    // 10:00 and 10:05 end up as 10:05, 10:00.
    std::stable_sort(alerts.begin(), alerts.end(), [](const auto& a, const auto& b) { return a->time < b->time; });
    // Alerts handed over before the form existed are among the manager's.
    alertsByDoor.clear();
    std::shared_ptr<common::EventProjection> newest;
    for (const auto& alert : alerts) {
        if (!alert->doorId)
            continue;
        // A door missing from the map yields empty addresses and is skipped like one without
        // cameras.
        const DoorCameras door = cameras.value(*alert->doorId);
        if (door.outsideAddress.isEmpty() && door.insideAddress.isEmpty())
            continue;
        alertsByDoor[*alert->doorId].prepend(
            {*alert, door.outsideAddress, door.insideAddress, door.outsideName, door.insideName});
        // The strict comparison keeps the earlier of two alerts with the same time.
        if (!newest || newest->time < alert->time)
            newest = alert;
    }
    if (newest)
        selectDoor(*newest->doorId);
    updateDoorFilter();
    if (!alertsByDoor.isEmpty())
        return;
    hide();
    // The box gets no parent, so it is not tied to the viewer that is asked to close right after.
    AsyncMessageBox::information(nullptr, tr("No alerts with cameras"),
                                 tr("There are no alerts with assigned cameras."));
    closeViewer();
}

void AlertViewer::addAlert(const common::EventProjection& alert, const QString& outsideAddress,
                           const QString& insideAddress, const QString& outsideName, const QString& insideName)
{
    // A missing door id counts as 0 and is dropped, so the map holds only positive ids from here.
    const int doorId = alert.doorId.value_or(0);
    if (doorId <= 0)
        return;
    // Must be read before the next line, whose operator[] creates the key; the tile filter changes
    // only when a door is new.
    const bool listed = alertsByDoor.contains(doorId);
    alertsByDoor[doorId].prepend({alert, outsideAddress, insideAddress, outsideName, insideName});
    if (!built)
        return;
    if (!listed)
        updateDoorFilter();
    // A new alert takes over the display, even if the operator was looking at another door.
    selectDoor(doorId);
}

void AlertViewer::selectDoor(int doorId)
{
    if (doorId <= 0 || !alertsByDoor.contains(doorId))
        return;
    // first() needs a non-empty list, which holds because a door loses its key together with its
    // last alert.
    const AlertEntry& entry = alertsByDoor[doorId].first();
    if (entry.outsideAddress.isEmpty() && entry.insideAddress.isEmpty())
        return;
    // Compared before currentDoorId is overwritten. For another alert at the same door just the
    // texts change, and the running streams are not interrupted.
    const bool sameDoor = doorId == currentDoorId;
    currentDoorId = doorId;
    const common::EventProjection& alert = entry.alert;
    // The description serves as the lookup key in the Alerts context; Qt returns it unchanged when
    // there is no translation.
    ui->eventNameLabel->setText(QCoreApplication::translate("Alerts", alert.description.toUtf8().constData()));
    ui->timeLabel->setText(alert.time.toString(tr("yyyy.MM.dd hh:mm:ss")));
    const QString doorName = QStringLiteral("Door name");
    // The location name wins over the door name, and a dash stands in when both are missing or
    // empty.
    ui->locationLabel->setText(
        hasViewerText(alert.locationName)   ? common::Localizer::localize(*alert.locationName, doorName)
            : hasViewerText(alert.doorName) ? common::Localizer::localize(*alert.doorName, doorName)
                                            : QStringLiteral("-"));
    // A dash means the alert has no user; a user without a display name gives an empty label.
    ui->userNameLabel->setText(alert.userId ? alert.displayName.value_or(QString()) : QStringLiteral("-"));
    if (!sameDoor)
        showCameras(entry);
}

void AlertViewer::showCameras(const AlertEntry& entry)
{
    outsideCameraName = entry.outsideName;
    insideCameraName = entry.insideName;
    ui->outsideLabel->setText(tr("Outside: ") + outsideCameraName);
    ui->insideLabel->setText(tr("Inside: ") + insideCameraName);
    // Hiding the half is not enough: the player may still be running the stream of the previous
    // door, so it is stopped too.
    if (entry.outsideAddress.isEmpty()) {
        ui->outsideWidget->hide();
        outsidePlayer->stop();
    } else {
        ui->outsideWidget->show();
        ui->outsideLabel->show();
        outsidePlayer->setSource(GSTVideoPlayerWidget::ManualSource{entry.outsideAddress, outsideCameraName});
        outsidePlayer->play();
    }
    // An inside camera that repeats the outside address would show the same picture twice, so its
    // half is hidden.
    if (entry.insideAddress.isEmpty() || entry.insideAddress == entry.outsideAddress) {
        ui->insideWidget->hide();
        insidePlayer->stop();
    } else {
        ui->insideWidget->show();
        ui->insideLabel->show();
        insidePlayer->setSource(GSTVideoPlayerWidget::ManualSource{entry.insideAddress, insideCameraName});
        insidePlayer->play();
    }
}

void AlertViewer::onDismissClicked()
{
    // value() is used because operator[] would add an empty list for an unknown door. The entry
    // itself is removed in onAlertDismissed, when the manager reports the dismissal.
    if (currentDoorId > 0 && !alertsByDoor.value(currentDoorId).isEmpty())
        alertsManager->dismissAlert(alertsByDoor.value(currentDoorId).first().alert.eventId);
}

void AlertViewer::onAlertDismissed(std::shared_ptr<common::EventProjection> alert)
{
    const int doorId = alert ? alert->doorId.value_or(0) : 0;
    if (doorId <= 0 || !alertsByDoor.contains(doorId))
        return;
    QList<AlertEntry>& entries = alertsByDoor[doorId];
    // remove_if only moves the kept entries forward; the erase below shortens the list. If nothing
    // matched, the display stays untouched.
    const auto removed = std::remove_if(entries.begin(), entries.end(),
                                        [&](const AlertEntry& entry) { return entry.alert.eventId == alert->eventId; });
    if (removed == entries.end())
        return;
    entries.erase(removed, entries.end());
    // Dropping the key with the last entry keeps first() valid in selectDoor and takes the door
    // out of the tiles.
    if (entries.isEmpty()) {
        alertsByDoor.remove(doorId);
        updateDoorFilter();
    }
    if (alertsByDoor.isEmpty()) {
        closeViewer();
        return;
    }
    // Stays at the current door if it still has alerts, otherwise moves to the lowest door id:
    // with door 9 finished and doors 4 and 6 left, door 4 is shown.
    selectDoor(alertsByDoor.contains(currentDoorId) ? currentDoorId : alertsByDoor.firstKey());
}

void AlertViewer::dismissAll()
{
    // Otherwise each dismissal would run onAlertDismissed, which would step through the remaining
    // doors and restart players on the way to closing.
    disconnect(dismissals);
    // The loop runs over a copy, so changes to alertsByDoor during the calls cannot disturb the
    // iteration.
    const auto listed = alertsByDoor;
    for (const QList<AlertEntry>& entries : listed) {
        for (const AlertEntry& entry : entries)
            alertsManager->dismissAlert(entry.alert.eventId);
    }
    closeViewer();
}

void AlertViewer::updateDoorFilter()
{
    // addAlert and firstBuild can rely on this check for the tiles not being created yet.
    if (pinnedDoors)
        pinnedDoors->setDoorIdFilter(alertsByDoor.keys());
}

void AlertViewer::followTileSelection()
{
    connect(pinnedDoors->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int doorId = pinnedDoors->getSelectedDoorId();
        // selectCurrentTile also changes the selection; the comparison stops that from selecting
        // the shown door again.
        if (doorId != currentDoorId)
            selectDoor(doorId);
    });
    // A reload can replace the tiles, so the current door is marked again each time, and once now
    // for the state already loaded.
    connect(pinnedDoors, &PinnedDoorsWidget::dataReloaded, this, &AlertViewer::selectCurrentTile);
    selectCurrentTile();
}

void AlertViewer::selectCurrentTile()
{
    // The index is invalid when the current door has no tile, and the selection is then left as it
    // is.
    const QModelIndex tile = pinnedDoors->getModel()->indexOfDoor(currentDoorId);
    if (tile.isValid())
        pinnedDoors->setCurrentIndex(tile);
}

void AlertViewer::closeViewer()
{
    emit signalObject()->closeMe();
}

} // namespace sarvik::client
