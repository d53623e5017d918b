#pragma once

#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/devices/PlateReaderGateway.h"
#include "sarvik/backend/upload/ImmediateUpload.h"
#include "sarvik/backend/MonitorAPIServiceBase.h"
#include "sarvik/common/AuthorizationChecker.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class DashboardTileStore;
class DeviceEventIntake;
class DeviceWriter;
class PendingChangeStore;
class PlateRecognitions;
class EventCollector;
class EventFeedWatcher;
class SimulatedCameraFrames;
class SimulatedRecordingCameras;
class SimulatedTerminalPassages;
class EventRecordingStore;
class SimClock;
class StoreEntityService;
class StoredFileStore;
class StoredFileSweep;
class UploadQueue;

// Live monitoring. So far the alerts manager's data, event lists, person
// locations and their reset, remote door commands, for callers with a live
// session, and the disaster and evacuation state.
class MonitorCoreService : public MonitorAPIServiceBase
{
public:
    // What the devices report is stored through the writer.
    MonitorCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<StoreEntityService> store, common::AuthorizationChecker::SessionLookup sessions,
                       std::shared_ptr<DeviceGateway> devices, std::shared_ptr<DeviceWriter> writer);
    ~MonitorCoreService() override;

    void setImmediateUpload(ImmediateUpload upload) { _immediateUpload = std::move(upload); }

    // -- desk dialogs --
    // Takes temporary and guest cards back (CardDeskStore::recycle). No card
    // reaches a controller from here yet: an immediate upload asked for is
    // answered Queued once the change is stored, or Finished when there is
    // no controller to upload to.
    std::shared_ptr<qorb::common::AsyncTask>
    recycleCards(QList<int> cardIds, common::CallerContext context, bool uploadImmediately,
                 std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;

    // The events of the ids (only alerts when flag is set) that happened at
    // from or later, and only those on the monitor profile's doors when one
    // is given, with the records around them (AlertsDataReader). to is the
    // newest alert the caller holds: the events asked for by id are served
    // whatever their time, since a later alert is exactly what it waits for.
    std::shared_ptr<qorb::common::AsyncFunction<common::AlertsManagerData>>
    getDataForAlertsManager(common::CallerContext context, std::optional<int> monitorProfileId, QList<int> eventIds,
                            bool alertsOnly, QDateTime from, QDateTime to) override;
    // The current disaster plans; with onlyRunning, none unless a plan's
    // execution is running (an execution does not name its plan).
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForStartDisasterPlanManuallyDialog(bool onlyRunning, common::CallerContext context) override;
    // One page of stored events (EventListQuery).
    std::shared_ptr<qorb::common::AsyncFunction<
        common::ProjectionDataResponseWithDeletedVideo<db::EventQuery::getProjectionForEventListRow>>>
    getDataForEventListPage(QDateTime from, QDateTime to, QList<db::EventCode> eventCodes,
                            std::optional<bool> withRecordingsOnly, std::optional<bool> alertsOnly, QList<int> zoneIds,
                            QList<int> doorIds, QList<int> readerIds, QList<int> terminalIds, QList<int> userIds,
                            QList<int> accessGroupIds, QList<int> departmentIds, QList<int> guestTypeIds,
                            common::CallerContext context, bool anyAccessGroup, bool anyDepartment, bool flag,
                            std::optional<QPair<int, int>> page,
                            QList<db::EventQuery::getProjectionForEventListOrdering> ordering, bool lastFlag) override;
    // Every evacuation, running or finished.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> getDataForEvacuationPage() override;
    // Person locations (PersonLocationQuery): the lists are users, access
    // groups, departments, zones, readers and terminals, then one not read;
    // the flags show inside, outside and unknown places, then two not read.
    // The leading int and the last flag are not read either.
    std::shared_ptr<
        qorb::common::AsyncFunction<common::ProjectionDataResponse<db::UserQuery::getProjectionForPersonLocationRow>>>
    getDataForObservationWidget(int, QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds,
                                QList<int> zoneIds, QList<int> readerIds, QList<int> terminalIds, QList<int>,
                                common::CallerContext context, bool showInside, bool showOutside, bool showUnknown,
                                bool, bool, std::optional<QPair<int, int>> page,
                                QList<db::UserQuery::getProjectionForPersonLocationOrdering> ordering, bool) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::ProjectionDataResponse<QMap<QString, QVariant>>>>
    getDataForHeadcounts() override;

    // Remote door commands (RemoteDoorCommands): each reaches the door's
    // controller or fails, stores the door's status and an event, and
    // announces the event through eventsReceived. The authorization rule is
    // the facade's (RemoteDoorAuthorizator). remoteOpen and remoteClose
    // answer true; they never answer false, since a failure fails the task.
    std::shared_ptr<qorb::common::AsyncFunction<bool>> remoteOpen(int doorId, common::CallerContext context,
                                                                  std::optional<int> turnDirection) override;
    std::shared_ptr<qorb::common::AsyncFunction<bool>> remoteClose(int doorId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> openPermanently(int doorId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> closePermanently(int doorId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> useDoorProfile(int doorId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> remoteMasterlock(int doorId,
                                                              std::optional<db::DoorReaderRelationDirection> direction,
                                                              bool activate, common::CallerContext context) override;
    // Forgets where the users were last registered: they are in no place.
    std::shared_ptr<qorb::common::AsyncTask> resetLocation(QList<int> userIds, common::CallerContext context) override;

    // card publishing: the publish card dialog's temporary cards (CardPublishStore)
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForTemporaryCardDialog(std::optional<int> userId, common::CallerContext context) override;
    // The published cards of the functions (CardPublishStore::readPublishedCards).
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForPublishedCardsTab(QList<db::CardTypeFunction> cardTypeFunctions, common::CallerContext context) override;
    // The ids of the cards the publication touched. No change reaches a
    // controller from here yet: an upload asked for is answered Queued.
    std::shared_ptr<qorb::common::AsyncFunction<QSet<int>>>
    publishCards(std::shared_ptr<common::DataSet> changes, common::CallerContext context, bool uploadImmediately,
                 std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback) override;

    // -- dashboard --
    // The clock the notifications count by and the number of controllers
    // an upload waits for; from then on dashboardNotificationsChanged follows
    // every commit that may change a count (DashboardNotificationStore) and
    // every change of what waits to be uploaded.
    void setDashboardSources(BackendClock now, std::function<int()> pendingUploads);
    std::shared_ptr<qorb::common::AsyncFunction<int>> getDataForPendingUploadNotification() override;
    std::shared_ptr<qorb::common::AsyncFunction<QPair<int, int>>> getDataForExpiredUsersNotification() override;
    std::shared_ptr<qorb::common::AsyncFunction<QPair<int, int>>> getDataForExpiredCardsNotification() override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<db::EntityType, int>>>
    getDataForFirmwareUpgradeNotification() override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<db::EntityType, int>>>
    getDataForAcuCommunicationNotification() override;
    std::shared_ptr<qorb::common::AsyncFunction<QString>> getDataForSoftwareUpgradeNotification() override;
    // Every evacuation area.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForManualEvacuationDialog(common::CallerContext context) override;
    // dashboard tiles (DashboardTileStore); what waits for upload is the
    // upload service's, handed over once both exist
    void setUploadSources(std::shared_ptr<PendingChangeStore> pending, std::shared_ptr<UploadQueue> queue);
    std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, QVariant>>>
    getDataForCollapsedLastUploadDashboardWidget() override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<QDateTime, QPair<QString, db::UploadLogStatus>>>>
    getDataForExpandedLastUploadDashboardWidget() override;
    std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, QVariant>>>
    getDataForCollapsedUploadDashboardWidget() override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<QPair<common::TutorialStep, common::TutorialStepState>>>>
    getDataForTutorialDashboardWidget() override;
    // -- monitoring dock: its records and the newest events (MonitoringWidgetStore) --
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForMonitoringWidget(std::optional<int> monitorProfileId) override;
    // The event query flag is not read.
    std::shared_ptr<qorb::common::AsyncFunction<QList<common::EventProjection>>>
    getLastEvents(std::optional<int> monitorProfileId, common::CallerContext context, QList<int> eventIds,
                  bool eventQueryFlag, QDateTime from, QDateTime to, QList<int> doorIds, QList<int> acuIds,
                  QList<int> terminalIds, QList<int> userIds, std::optional<QPair<int, int>> page) override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<common::EventProjection>>>
    getLastEventsByCode(common::CallerContext context, QSet<int> eventCodes, QList<int> eventIds, bool eventQueryFlag,
                        QDateTime from, QDateTime to, QList<int> doorIds, QList<int> acuIds, QList<int> terminalIds,
                        QList<int> userIds, std::optional<QPair<int, int>> page) override;
    // -- pinned door tiles (PinnedDoorsStore) --
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForPinnedDoors(std::optional<int> monitorProfileId) override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<common::DoorStatusData>>>
    getFullDoorStatusData(QList<int> doorIds, QDateTime dateTime) override;
    // The order of a monitor profile's doors only.
    std::shared_ptr<qorb::common::AsyncTask> saveDataForMonitorProfileDialog(std::shared_ptr<common::DataSet> changes,
                                                                             common::CallerContext context) override;
    // live traffic: the controllers' card decisions and live events, as
    // they tell them and as they kept them while they did not answer or the
    // store did not take writes, stored by the runtime's intake
    // (DeviceEventIntake), which announces them through eventsStored
    void setEventIntake(std::shared_ptr<DeviceEventIntake> intake) { _eventIntake = std::move(intake); }
    std::shared_ptr<qorb::common::AsyncFunction<QPair<int, int>>> getCollectingEvents() override;
    const EventCollector& eventCollector() const;
    // Held while a door's status is read and written: by the remote door
    // commands here and the intake's event batches.
    const std::shared_ptr<std::mutex>& doorStatuses() const { return _doorStatuses; }
    // The cameras record for the events this workstation stored, and the
    // listeners hear of those the feed watcher has not announced yet.
    void eventsStored(const QList<int>& eventIds);

    // -- camera frames: the simulated live pictures (SimulatedCameraFrames) --
    void setCameraFrames(std::shared_ptr<SimulatedCameraFrames> frames) { _cameraFrames = std::move(frames); }
    std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, QByteArray>>>
    getCameraFrame(int cameraId, common::CallerContext context) override;

    // -- doors and maps: the floor maps and the door list (DoorsAndMapsStore) --
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForDoorsAndMapsPage() override;
    // Neither argument is read: the list shows every door.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForDoorListTabPage(bool flag, std::optional<int> id) override;
    // One door's datasheet (DoorDatasheetReader); the flag brings the privileges.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForDoorDatasheet(bool withPrivileges, int doorId) override;
    // One side's privileges of the datasheet, a page at a time (DoorPrivilegeQuery).
    std::shared_ptr<qorb::common::AsyncFunction<
        common::ProjectionDataResponse<db::PrivilegeQuery::getProjectionForDoorDatasheetRow>>>
    getDoorDatasheetPrivileges(int doorId, bool inSide, std::optional<QPair<int, int>> page,
                               QList<db::PrivilegeQuery::getProjectionForDoorDatasheetOrdering> ordering) override;
    // Every map, door, controller and camera, whichever map is asked for.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForMapEditorWidget(std::optional<int> mapId) override;
    std::shared_ptr<qorb::common::AsyncTask> saveDataForMapEditorWidget(std::shared_ptr<common::DataSet> changes,
                                                                        common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask> deleteMap(std::shared_ptr<common::DataSet> changes,
                                                       common::CallerContext context) override;
    // -- event list: the cameras the operator may view (ViewableCameras) --
    std::shared_ptr<qorb::common::AsyncFunction<QList<int>>>
    getViewableCameraIds(common::CallerContext context) override;

    // -- event list: its spreadsheet and old movement data --
    // Every event of the list's filter (EventSheetExport); the flag is not read.
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportEventListPage(common::ExportFormats formats, QDateTime from, QDateTime to, QList<db::EventCode> eventCodes,
                        std::optional<bool> alertsOnly, QList<int> zoneIds, QList<int> doorIds, QList<int> readerIds,
                        QList<int> terminalIds, QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds,
                        QList<int> guestTypeIds, common::XlsxExportTheme theme, common::CallerContext context,
                        bool anyAccessGroup, bool anyDepartment, bool flag,
                        QList<db::EventQuery::getProjectionForEventListOrdering> ordering) override;
    // Passage events over six months old (MovementEventDeletion).
    std::shared_ptr<qorb::common::AsyncTask> deleteOldMovementEvents(common::CallerContext context) override;
    // Daily activities (DailyActivitySheet).
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportDailyActivities(common::ExportFormats formats, QDate firstDay, QDate lastDay, QList<int> userIds,
                          common::XlsxExportTheme theme, common::CallerContext context, bool tabbedDocument,
                          bool activeTimeOnly) override;
    // The export dialog's users and report settings (DailyActivityStore).
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForDailyActivitiesDialog(common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncTask>
    saveDataForDailyActivityExportDialog(std::shared_ptr<common::DataSet> changes,
                                         common::CallerContext context) override;
    // -- vehicle activity (TruckActivityQuery, TruckActivitySheet) --
    std::shared_ptr<qorb::common::AsyncFunction<
        common::ProjectionDataResponseWithAuxUserItems<db::EventQuery::getProjectionForTruckEventsRow>>>
    getDataForTruckActivityPage(QDateTime from, QDateTime to, QString licensePlate, QList<int> doorIds,
                                QList<int> readerIds, QList<int> userIds, QList<int> departmentIds, QList<int> ids5,
                                QList<int> vehicleGroupIds, QList<int> companyIds, QList<int> eventCodes,
                                bool guestVehiclesOnly, bool containersOnly, bool anyTruckDataOnly, bool flag4,
                                bool noDepartmentChecked, bool ungroupedVehicles, std::optional<QPair<int, int>> page,
                                QList<db::EventQuery::getProjectionForTruckEventsOrdering> ordering,
                                bool lastFlag) override;
    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportTruckActivityPage(common::ExportFormats formats, QDateTime from, QDateTime to, QString licensePlate,
                            QList<int> doorIds, QList<int> readerIds, QList<int> userIds, QList<int> departmentIds,
                            QList<int> vehicleGroupIds, QList<int> companyIds, QList<int> eventCodes,
                            bool guestVehiclesOnly, bool containersOnly, bool anyTruckDataOnly, bool flag4,
                            bool noDepartmentChecked, bool ungroupedVehicles, bool flag7, common::CallerContext context,
                            QList<db::EventQuery::getProjectionForTruckEventsOrdering> ordering) override;

    // -- event recordings: their store and the simulated recording cameras
    //    (EventRecordingStore, SimulatedRecordingCameras) --
    void setRecordingCameras(std::shared_ptr<SimClock> clock, std::shared_ptr<SimulatedCameraFrames> frames);
    SimulatedRecordingCameras* recordingCameras() const { return _recordingCameras.get(); }
    // The worktime terminals' passages with their pictures, announced as events.
    const std::shared_ptr<SimulatedTerminalPassages>& terminalPassages() const { return _terminalPassages; }
    const std::shared_ptr<EventRecordingStore>& recordingStore() const { return _recordingStore; }
    // A ready snapshot's (file name, picture), of a camera the operator may view.
    std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, QByteArray>>>
    getCapturedSnapshotForRecording(int recordingId, common::CallerContext context) override;
    std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, QByteArray>>>
    getCapturedSnapshotForTerminalMetaData(int recordingId, common::CallerContext context) override;
    // -- plate readers --
    // Stores a plate read as the events of its channel's readers (PlateReadRecorder), announces them
    // and tells the channel's recognitions.
    void recordPlateRead(const PlateReaderGateway::PlateRead& read);
    // The callback hears each plate the recognizer reads on the channel
    // (PlateRecognitions) until stopped; InvalidData for an unknown
    // recognizer. The optional third argument is not read.
    std::shared_ptr<qorb::common::AsyncTask>
    startLicensePlateRecognition(int recognizerId, int channel, std::optional<int>,
                                 std::shared_ptr<common::Callback<std::optional<common::LPRResult>>> callback) override;
    std::shared_ptr<qorb::common::AsyncTask> stopLicensePlateRecognition(int recognizerId, int channel) override;

private:
    // The events of the rows that have clips, whose deletion on the server the list tells.
    static QList<int> eventsWithClips(const QList<db::EventQuery::getProjectionForEventListRow>& rows);
    void requireSession(const common::CallerContext& context) const;
    void startDashboardTiles();
    // The caller's operator; throws without a live session.
    std::shared_ptr<db::Administrator> requireOperator(const common::CallerContext& context) const;
    void sendDoorCommand(const common::CallerContext& context, int doorId, DeviceGateway::DoorCommand command,
                         std::optional<int> direction = std::nullopt);

    std::shared_ptr<StoreEntityService> _store;
    common::AuthorizationChecker::SessionLookup _sessions;
    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<DeviceWriter> _writer;
    ImmediateUpload _immediateUpload;
    // One door command or event batch at a time: a door's status is stored
    // in the order the controller answered and reported.
    const std::shared_ptr<std::mutex> _doorStatuses = std::make_shared<std::mutex>();
    // dashboard
    BackendClock _dashboardClock = systemClock();
    std::function<int()> _pendingUploads;
    std::shared_ptr<DashboardTileStore> _dashboardTiles;
    // live traffic
    std::unique_ptr<EventFeedWatcher> _eventFeed;
    std::shared_ptr<DeviceEventIntake> _eventIntake;
    // camera frames
    std::shared_ptr<SimulatedCameraFrames> _cameraFrames;
    // doors and maps: the maps' pictures, and the sweep of the files nothing names
    std::shared_ptr<StoredFileStore> _mapPictures;
    std::unique_ptr<StoredFileSweep> _fileSweep;
    // event recordings
    std::shared_ptr<EventRecordingStore> _recordingStore;
    std::shared_ptr<SimulatedRecordingCameras> _recordingCameras;
    std::shared_ptr<SimulatedTerminalPassages> _terminalPassages;
    // plate readers
    std::unique_ptr<PlateRecognitions> _recognitions;
    std::atomic<quint64> _plateReads{0};
};

} // namespace sarvik::backend
