/*
 * Serves the monitoring side of the backend: event lists, alerts, door commands, card publishing,
 * dashboard tiles, maps, exports and event pictures. A request copies its arguments into a lambda
 * wrapped by makeCoreTask or makeCoreFunction; the lambda usually settles who the caller is, then
 * gives the work to a small store or query object built for that one call over the shared _store.
 * Events stored here pass through eventsStored, which lets the recording cameras work before
 * listeners hear the eventsReceived signal. The constructor creates the long-lived helpers, while
 * setters bring the dashboard sources, upload sources and recording cameras later, so several
 * requests test for a helper before using it.
 */
#include "sarvik/backend/monitoring/MonitorCoreService.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/monitoring/private/AlertsDataReader.h"
#include "sarvik/backend/users/CardDeskStore.h"
#include "sarvik/backend/users/CardPublishStore.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/monitoring/private/DashboardNotificationStore.h"
#include "sarvik/backend/monitoring/private/DailyActivitySheet.h"
#include "sarvik/backend/monitoring/private/DailyActivityStore.h"
#include "sarvik/backend/monitoring/private/DashboardTileStore.h"
#include "sarvik/backend/monitoring/private/DoorDatasheetReader.h"
#include "sarvik/backend/monitoring/private/DoorPrivilegeQuery.h"
#include "sarvik/backend/monitoring/private/DoorsAndMapsStore.h"
#include "sarvik/backend/devices/DeviceEventIntake.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/devices/EventCollector.h"
#include "sarvik/backend/monitoring/private/EventFeedWatcher.h"
#include "sarvik/backend/monitoring/EventListQuery.h"
#include "sarvik/backend/monitoring/private/EventSheetExport.h"
#include "sarvik/backend/monitoring/private/MovementEventDeletion.h"
#include "sarvik/backend/devices/PlateReadRecorder.h"
#include "sarvik/backend/store/InvocationContext.h"
#include "sarvik/backend/monitoring/private/MonitoringWidgetStore.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/monitoring/private/PersonLocationQuery.h"
#include "sarvik/backend/monitoring/private/PinnedDoorsStore.h"
#include "sarvik/backend/devices/RemoteDoorCommands.h"
#include "sarvik/backend/simulator/SimulatedCameraFrames.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/records/StoredFileSweep.h"
#include "sarvik/backend/monitoring/private/TruckActivityQuery.h"
#include "sarvik/backend/monitoring/private/TruckActivitySheet.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/users/UsersPageStore.h"
#include "sarvik/backend/monitoring/private/ViewableCameras.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlanExecution.h"
#include "sarvik/db/Evacuation.h"
#include "sarvik/backend/monitoring/private/EventRecordingStore.h"
#include "sarvik/db/EventRecordingsState.h"
#include "sarvik/backend/monitoring/private/SimulatedRecordingCameras.h"
#include "sarvik/backend/monitoring/private/PlateRecognitions.h"
#include "sarvik/backend/monitoring/private/SimulatedTerminalPassages.h"

namespace sarvik::backend {

// The service must outlive the helpers and tasks it starts, because their callbacks hold a plain
// pointer to it. The event feed watcher gets such a callback and announces stored events through
// the same signal as eventsStored does.
MonitorCoreService::MonitorCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<StoreEntityService> store,
                                       common::AuthorizationChecker::SessionLookup sessions,
                                       std::shared_ptr<DeviceGateway> devices, std::shared_ptr<DeviceWriter> writer)
    : MonitorAPIServiceBase(std::move(taskService)), _store(std::move(store)), _sessions(std::move(sessions)),
      _devices(std::move(devices)), _writer(std::move(writer)), _recognitions(std::make_unique<PlateRecognitions>())
{
    // The parameters were moved from in the initialiser list, so only the members can be tested
    // here. Q_ASSERT checks in debug builds alone; elsewhere a missing gateway or writer would
    // surface at the first door command or plate read.
    Q_ASSERT(_devices && _writer);
    // Comes after the members are set, since the tile store takes both the task service and the
    // entity store. From here on _dashboardTiles is filled, which setUploadSources and the tile
    // requests rely on without testing it.
    startDashboardTiles();
    // live traffic, also what other workstations store
    _eventFeed = std::make_unique<EventFeedWatcher>(
        _store->changeFeed(), [this](const QList<int>& ids) { emit getMeta()->eventsReceived(ids, {}, false); });
    // doors and maps
    _mapPictures = std::make_shared<StoredFileStore>(_store);
    // After the files' table is installed: both run when a database is chosen.
    _fileSweep = std::make_unique<StoredFileSweep>(_store);
}

// Defined here, not inline, because a unique_ptr needs the complete type of what it deletes, and
// the headers of the helper classes are included above.
MonitorCoreService::~MonitorCoreService() = default;

// Reports the progress pair of the event collector. Without an event intake the answer is the pair
// 0 and 0, not an error, so a caller can poll before any collecting has been set up.
std::shared_ptr<qorb::common::AsyncFunction<QPair<int, int>>> MonitorCoreService::getCollectingEvents()
{
    // The intake is tested when the task runs, not when it is requested, so an intake that arrives
    // in between is already used.
    return makeCoreFunction<QPair<int, int>>(
        *_taskService, [this] { return _eventIntake ? _eventIntake->collector().progress() : QPair<int, int>(0, 0); });
}

// Needs an intake to be there, unlike getCollectingEvents, which answers without one. The
// assertion guards this in debug builds only, so callers must know that collecting has been set
// up.
const EventCollector& MonitorCoreService::eventCollector() const
{
    Q_ASSERT(_eventIntake);
    return _eventIntake->collector();
}

// -- plate readers --
void MonitorCoreService::recordPlateRead(const PlateReaderGateway::PlateRead& read)
{
    // The read is captured by value: the store job may run after this method has returned, when
    // the caller's reference may no longer be valid.
    const auto store = [this, read] {
        // An empty list means the recorder stored no event for this read, so nothing is announced
        // and no camera is asked to record.
        const QList<int> ids = PlateReadRecorder(*_store).record(read);
        if (!ids.isEmpty())
            eventsStored(ids);
    };
    // Each read its own: one that waits for the store is not replaced by the next.
    _writer->storeEach(QStringLiteral("plate read of the recognizer %1").arg(read.recognizerId), store);
    // Running recognitions get the read directly, outside the store job. A client waiting for a
    // plate is therefore served even when the job is still queued or the recorder stores no event.
    _recognitions->read(read);
}

// Starts passing plate reads of one recognizer and channel to the callback. The optional number
// has no name and is ignored. The shared callback is kept alive by the task until the recognitions
// take it over.
std::shared_ptr<qorb::common::AsyncTask> MonitorCoreService::startLicensePlateRecognition(
    int recognizerId, int channel, std::optional<int>,
    std::shared_ptr<common::Callback<std::optional<common::LPRResult>>> callback)
{
    return makeCoreTask(*_taskService, [this, recognizerId, channel, callback] {
        // Checked before anything is started, so an unknown recognizer leaves no recognition
        // behind. Only the current state of the store counts: a recognizer that is not found there
        // is refused with InvalidData.
        if (!_store->getById(db::EntityType::Truck_LPR, recognizerId, common::EntityQueryMethod::Current))
            throw common::APIException(common::APIException::InvalidData,
                                       QStringLiteral("Unknown plate reader: %1.").arg(recognizerId));
        // Recognizer and channel are the pair that stopLicensePlateRecognition passes again, so
        // both must be the same for the stop to reach this start.
        _recognitions->start(recognizerId, channel, callback);
    });
}

// Does not look the recognizer up, unlike the start, so a recognition can still be stopped after
// its recognizer has gone from the store.
std::shared_ptr<qorb::common::AsyncTask> MonitorCoreService::stopLicensePlateRecognition(int recognizerId, int channel)
{
    return makeCoreTask(*_taskService, [this, recognizerId, channel] { _recognitions->stop(recognizerId, channel); });
}

// Common path for events this workstation stores itself, used by plate reads, door commands and
// simulated terminal passages. Call it after the events are in the store and without holding the
// door status lock, since listeners may run inside the emit.
void MonitorCoreService::eventsStored(const QList<int>& eventIds)
{
    // The cameras record what this workstation stored, before anyone hears of it.
    if (_recordingCameras)
        _recordingCameras->eventsStored(eventIds);
    // The feed watcher may see the same events in the store and announce them too. Claiming
    // returns the ids still left to announce here: for 5 and 6, if only 6 comes back, the signal
    // carries 6 alone. The cameras were given the full list, because their work does not depend on
    // who announces.
    const QList<int> unannounced = _eventFeed->claim(eventIds);
    // When nothing is left to announce, no signal goes out, so listeners do not reload for an
    // empty list.
    if (!unannounced.isEmpty())
        emit getMeta()->eventsReceived(unannounced, {}, false);
}

// -- desk dialogs --

std::shared_ptr<qorb::common::AsyncTask>
MonitorCoreService::recycleCards(QList<int> cardIds, common::CallerContext context, bool uploadImmediately,
                                 std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    // Both the card ids and the upload callback are copied into the task, so the caller may let go
    // of its own at once.
    return makeCoreTask(*_taskService, [this, cardIds, context, uploadImmediately, uploadCallback] {
        // Checked first, so a caller without a session changes no card and starts no upload.
        requireSession(context);
        CardDeskStore(_store).recycle(cardIds);
        // Comes last on purpose: an upload started earlier could carry the cards as they were
        // before recycling. If recycling throws, this line is not reached and nothing is uploaded.
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
    });
}

// Reads the alerts from a start time on. The second time has no name and is ignored, so the
// request sets no upper end.
std::shared_ptr<qorb::common::AsyncFunction<common::AlertsManagerData>>
MonitorCoreService::getDataForAlertsManager(common::CallerContext context, std::optional<int> monitorProfileId,
                                            QList<int> eventIds, bool alertsOnly, QDateTime from, QDateTime)
{
    // Filled by position, and the order differs from the parameter list: the event ids and the
    // alerts switch come before the monitor profile. Keep it in step with the fields of Request.
    AlertsDataReader::Request request{eventIds, alertsOnly, monitorProfileId, from};
    return makeCoreFunction<common::AlertsManagerData>(*_taskService, [this, context, request] {
        // A service without a session lookup counts as one where nobody is signed in, so the
        // request is refused instead of going through unchecked.
        if (!_sessions || !_sessions(context))
            throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
        return AlertsDataReader(*_store).read(request);
    });
}

// Answers one page of the event list and adds which of its clips have been deleted. The final flag
// has no name and has no effect.
std::shared_ptr<qorb::common::AsyncFunction<
    common::ProjectionDataResponseWithDeletedVideo<db::EventQuery::getProjectionForEventListRow>>>
MonitorCoreService::getDataForEventListPage(QDateTime from, QDateTime to, QList<db::EventCode> eventCodes,
                                            std::optional<bool> withRecordingsOnly, std::optional<bool> alertsOnly,
                                            QList<int> zoneIds, QList<int> doorIds, QList<int> readerIds,
                                            QList<int> terminalIds, QList<int> userIds, QList<int> accessGroupIds,
                                            QList<int> departmentIds, QList<int> guestTypeIds,
                                            common::CallerContext context, bool anyAccessGroup, bool anyDepartment,
                                            bool flag, std::optional<QPair<int, int>> page,
                                            QList<db::EventQuery::getProjectionForEventListOrdering> ordering, bool)
{
    // Filled by position with many neighbours of the same type: seven of the id lists are plain
    // QList<int> and would swap without a compiler error. Check the field order of EventFilterData
    // when a parameter is added or moved.
    const common::EventFilterData filter{from,           to,
                                         eventCodes,     withRecordingsOnly,
                                         alertsOnly,     zoneIds,
                                         doorIds,        readerIds,
                                         terminalIds,    userIds,
                                         accessGroupIds, departmentIds,
                                         guestTypeIds,   anyAccessGroup,
                                         anyDepartment,  flag,
                                         page,           ordering};
    // Only the finished filter and the context are captured, so the task does not depend on the
    // long argument list above.
    return makeCoreFunction<EventListQuery::Response>(*_taskService, [this, context, filter] {
        if (!_sessions || !_sessions(context))
            throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
        // A negative limit or offset makes this throw InvalidData, and the recordings are then not
        // looked at.
        auto response = EventListQuery(*_store).read(filter);
        // The recording store exists only after setRecordingCameras. Without it the response goes
        // out as the query built it. With it, just the events on this page that have something to
        // do with a clip are asked about, which keeps the lookup as small as the page.
        if (_recordingStore)
            response.deletedVideoIds_ = _recordingStore->deletedClipsOf(eventsWithClips(response.rows_));
        return response;
    });
}

// Lists the disaster plans for the dialog. With onlyRunning the list is given when at least one
// execution is running and is empty otherwise; it is not narrowed to the plans that are running.
std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForStartDisasterPlanManuallyDialog(bool onlyRunning, common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, onlyRunning, context] {
        if (!_sessions || !_sessions(context))
            throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
        // An execution runs while it has no finish and was not cancelled. Null and false both
        // count as not cancelled, and null needs its own test because a comparison with false does
        // not match it in SQL. So no finish with IsCanceled null is running, while no finish with
        // IsCanceled true is not.
        const common::Predicate running =
            common::Predicate(common::Predicate::IsNull, db::DisasterPlanExecution::Finished)
            && (common::Predicate(common::Predicate::IsNull, db::DisasterPlanExecution::IsCanceled)
                || common::Predicate(common::Predicate::Equal, db::DisasterPlanExecution::IsCanceled, false));
        // Created before the early return, so a caller gets an empty set and not a null pointer
        // when nothing is running.
        auto data = std::make_shared<common::DataSet>();
        // One row is enough to know that something runs, hence the limit of 1. The query is
        // skipped altogether when onlyRunning is false.
        if (onlyRunning
            && _store->getRange(db::EntityType::DisasterPlanExecution, running, common::EntityQueryMethod::Current, 1)
                   .isEmpty())
            return data;
        // The set is filled with clones, so whoever receives and edits it does not touch the
        // entities the store returned.
        const auto plans = StoreEntityService::cloned(
            _store->getAll(db::EntityType::DisasterPlan, common::EntityQueryMethod::Current));
        data->addEntities(common::DataSet::EntitySet(plans.begin(), plans.end()));
        return data;
    });
}

// Hands over the current evacuations as clones. With no evacuation the set is empty, not null.
std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForEvacuationPage()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this] {
        const auto evacuations =
            StoreEntityService::cloned(_store->getAll(db::EntityType::Evacuation, common::EntityQueryMethod::Current));
        auto data = std::make_shared<common::DataSet>();
        data->addEntities(common::DataSet::EntitySet(evacuations.begin(), evacuations.end()));
        return data;
    });
}

// Lists where people are, split by inside, outside and unknown. The unnamed parameters, among them
// the first number and one id list, are accepted for the interface and do not change the result.
std::shared_ptr<
    qorb::common::AsyncFunction<common::ProjectionDataResponse<db::UserQuery::getProjectionForPersonLocationRow>>>
MonitorCoreService::getDataForObservationWidget(int, QList<int> userIds, QList<int> accessGroupIds,
                                                QList<int> departmentIds, QList<int> zoneIds, QList<int> readerIds,
                                                QList<int> terminalIds, QList<int>, common::CallerContext context,
                                                bool showInside, bool showOutside, bool showUnknown, bool, bool,
                                                std::optional<QPair<int, int>> page,
                                                QList<db::UserQuery::getProjectionForPersonLocationOrdering> ordering,
                                                bool)
{
    // The five id lists before showInside share one type and are matched by position alone, so
    // their order must follow the fields of Filter.
    const PersonLocationQuery::Filter filter{userIds,     accessGroupIds, departmentIds, zoneIds,    readerIds,
                                             terminalIds, showInside,     showOutside,   showUnknown};
    using Response = common::ProjectionDataResponse<db::UserQuery::getProjectionForPersonLocationRow>;
    return makeCoreFunction<Response>(*_taskService, [this, context, filter, ordering, page] {
        if (!_sessions || !_sessions(context))
            throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
        // Page and ordering travel beside the filter, not in it, unlike in the event list, whose
        // filter carries both.
        return PersonLocationQuery(*_store).rows(filter, ordering, page);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<common::ProjectionDataResponse<QMap<QString, QVariant>>>>
MonitorCoreService::getDataForHeadcounts()
{
    return makeCoreFunction<common::ProjectionDataResponse<QMap<QString, QVariant>>>(
        *_taskService, [this] { return PersonLocationQuery(*_store).headcounts(); });
}

// Asks only whether the context belongs to a session. It does not look up the operator's record;
// calls that need the record or its privileges use requireOperator instead.
void MonitorCoreService::requireSession(const common::CallerContext& context) const
{
    if (!_sessions || !_sessions(context))
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
}

// Shared path of the remote door calls: check the caller, send the command, then announce the
// event that came out of it. Any failure leaves as an exception, so the public methods need no
// error handling of their own.
void MonitorCoreService::sendDoorCommand(const common::CallerContext& context, int doorId,
                                         DeviceGateway::DoorCommand command, std::optional<int> direction)
{
    // Stays ahead of the lock, so a refused caller neither waits for other door commands nor
    // reaches a device.
    requireSession(context);
    int eventId = 0;
    {
        // Keeps commands from overlapping with other holders of this mutex. The inner block ends
        // the lock before eventsStored runs: a std::mutex cannot be locked twice by one thread, so
        // a listener that needed it during the announcement would otherwise hang. If send throws,
        // the lock is released and no event is announced.
        const std::lock_guard<std::mutex> lock(*_doorStatuses);
        eventId = RemoteDoorCommands(*_store, *_devices).send(doorId, command, direction);
    }
    eventsStored({eventId});
}

// The result is true whenever the command went through. A refusal or failure arrives as an
// exception, so callers should not wait for false.
std::shared_ptr<qorb::common::AsyncFunction<bool>>
MonitorCoreService::remoteOpen(int doorId, common::CallerContext context, std::optional<int> turnDirection)
{
    return makeCoreFunction<bool>(*_taskService, [this, doorId, context, turnDirection] {
        sendDoorCommand(context, doorId, DeviceGateway::DoorCommand::Open, turnDirection);
        return true;
    });
}

// Sends no direction, and as with remoteOpen the result is true or an exception.
std::shared_ptr<qorb::common::AsyncFunction<bool>> MonitorCoreService::remoteClose(int doorId,
                                                                                   common::CallerContext context)
{
    return makeCoreFunction<bool>(*_taskService, [this, doorId, context] {
        sendDoorCommand(context, doorId, DeviceGateway::DoorCommand::Close);
        return true;
    });
}

std::shared_ptr<qorb::common::AsyncTask> MonitorCoreService::openPermanently(int doorId, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, doorId, context] {
        sendDoorCommand(context, doorId, DeviceGateway::DoorCommand::OpenPermanently);
    });
}

std::shared_ptr<qorb::common::AsyncTask> MonitorCoreService::closePermanently(int doorId, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, doorId, context] {
        sendDoorCommand(context, doorId, DeviceGateway::DoorCommand::ClosePermanently);
    });
}

// Undoes neither of the permanent commands by itself here; it sends a separate command and leaves
// it to the gateway to bring the door back to its profile.
std::shared_ptr<qorb::common::AsyncTask> MonitorCoreService::useDoorProfile(int doorId, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, doorId, context] {
        sendDoorCommand(context, doorId, DeviceGateway::DoorCommand::UseDoorProfile);
    });
}

// Switches the masterlock of a door on or off, for one side or with no side named.
std::shared_ptr<qorb::common::AsyncTask>
MonitorCoreService::remoteMasterlock(int doorId, std::optional<db::DoorReaderRelationDirection> direction,
                                     bool activate, common::CallerContext context)
{
    // The gateway takes the side as a plain number. A missing direction stays empty instead of
    // becoming 0, which could be mistaken for a real side.
    const std::optional<int> side = direction ? std::optional<int>(int(*direction)) : std::nullopt;
    // Chosen before the task is made, so the lambda carries the final command and not the flag.
    const auto command =
        activate ? DeviceGateway::DoorCommand::MasterlockOn : DeviceGateway::DoorCommand::MasterlockOff;
    return makeCoreTask(*_taskService,
                        [this, doorId, context, side, command] { sendDoorCommand(context, doorId, command, side); });
}

// The users' locations are reset for the ids given; the session is checked before the first of
// them is touched.
std::shared_ptr<qorb::common::AsyncTask> MonitorCoreService::resetLocation(QList<int> userIds,
                                                                           common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, userIds, context] {
        requireSession(context);
        UsersPageStore::resetLocations(*_store, userIds);
    });
}

// card publishing

std::shared_ptr<db::Administrator> MonitorCoreService::requireOperator(const common::CallerContext& context) const
{
    // Two cases must be told apart. No session, or no lookup at all, throws. A live session whose
    // name matches no operator record passes and can yield a null pointer, so callers have to
    // handle null or wrap the result in present.
    const auto userName = _sessions ? _sessions(context) : std::nullopt;
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return OperatorStore(_store).findByName(*userName);
}

namespace {

// Builds a card store that knows the operator's privileges. With a null operator the privileges
// are left empty as an optional, which is different from an empty privilege set; CardPublishStore
// decides what that means.
CardPublishStore publisherFor(const std::shared_ptr<StoreEntityService>& store,
                              const std::shared_ptr<db::Administrator>& admin)
{
    return CardPublishStore(store, nullptr,
                            admin ? std::optional<common::PrivilegeSet>(OperatorStore(store).privilegesOf(*admin))
                                  : std::nullopt);
}

} // namespace

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForPublishedCardsTab(QList<db::CardTypeFunction> cardTypeFunctions,
                                                common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, cardTypeFunctions, context] {
        // Looked up once and used twice: for the privileges the cards are read with and for the
        // sanitising afterwards. Both steps therefore judge the same operator record.
        const auto admin = requireOperator(context);
        // The store reads card functions as numbers, so the typed list is converted one by one in
        // its given order. An empty list is passed on as empty.
        QList<int> functions;
        for (const auto function : cardTypeFunctions)
            functions << int(function);
        // The order matters: the set is read, then sanitised in place, and only then returned, so
        // the raw data does not leave the task.
        const auto data = publisherFor(_store, admin).readPublishedCards(functions);
        // The read set holds clones of its own.
        APIDataSanitizer::sanitizeDataSet(*data, admin);
        return data;
    });
}

// An empty user id is passed on as it is, so the dialog can be opened without a user chosen
// beforehand.
std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForTemporaryCardDialog(std::optional<int> userId, common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, userId, context] {
        const auto admin = requireOperator(context);
        const auto data = publisherFor(_store, admin).readForTemporaryCard(userId);
        // The read set holds clones of its own.
        APIDataSanitizer::sanitizeDataSet(*data, admin);
        return data;
    });
}

std::shared_ptr<qorb::common::AsyncFunction<QSet<int>>>
MonitorCoreService::publishCards(std::shared_ptr<common::DataSet> changes, common::CallerContext context,
                                 bool uploadImmediately,
                                 std::shared_ptr<common::Callback<common::UploadRequestResult>> uploadCallback)
{
    return makeCoreFunction<QSet<int>>(*_taskService, [this, changes, context, uploadImmediately, uploadCallback] {
        // requireOperator runs while the arguments are prepared, so a caller without a session is
        // turned away before any change is published.
        const QSet<int> cards = publisherFor(_store, requireOperator(context)).publishTemporaryCards(changes);
        // Follows the publishing for the same reason as in recycleCards: the upload must find the
        // new cards in the store, and a failed publishing must not start one.
        uploadIfAsked(_immediateUpload, uploadImmediately, context, uploadCallback);
        return cards;
    });
}

// -- dashboard --

void MonitorCoreService::setDashboardSources(BackendClock now, std::function<int()> pendingUploads)
{
    // Both sources are plain members that later requests read, so set them before the dashboard
    // begins to ask.
    _dashboardClock = std::move(now);
    _pendingUploads = std::move(pendingUploads);
    auto* meta = getMeta();
    // The callback captures the meta object and not the service, as emitting the signal is all it
    // does.
    DashboardNotificationStore::watchChanges(*_store, meta, [meta] { emit meta->dashboardNotificationsChanged(); });
    // One signal drives the other, so a change in what waits for upload also refreshes the
    // notifications. The direct connection emits the second signal at once, in the thread that
    // emitted the first. Each call of this method would add another connection and double the
    // signal, so it is meant to be called once.
    QObject::connect(meta, &common::details::IMonitorAPIServiceMeta::hasPendingChangesUpdated, meta,
                     &common::details::IMonitorAPIServiceMeta::dashboardNotificationsChanged, Qt::DirectConnection);
}

std::shared_ptr<qorb::common::AsyncFunction<int>> MonitorCoreService::getDataForPendingUploadNotification()
{
    // The function is copied into the task when the request is made, so a later
    // setDashboardSources does not affect a request already waiting. Without a source the count is
    // 0.
    return makeCoreFunction<int>(*_taskService, [pending = _pendingUploads] { return pending ? pending() : 0; });
}

// Expiry is judged by the clock given to setDashboardSources, not by the system time, so the
// counts follow that clock. The neighbouring notifications build their store in the same way.
std::shared_ptr<qorb::common::AsyncFunction<QPair<int, int>>> MonitorCoreService::getDataForExpiredUsersNotification()
{
    return makeCoreFunction<QPair<int, int>>(
        *_taskService, [this] { return DashboardNotificationStore(_store, _dashboardClock).expiredUsers(); });
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<int, int>>> MonitorCoreService::getDataForExpiredCardsNotification()
{
    return makeCoreFunction<QPair<int, int>>(
        *_taskService, [this] { return DashboardNotificationStore(_store, _dashboardClock).expiredCards(); });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<db::EntityType, int>>>
MonitorCoreService::getDataForFirmwareUpgradeNotification()
{
    return makeCoreFunction<QMap<db::EntityType, int>>(
        *_taskService, [this] { return DashboardNotificationStore(_store, _dashboardClock).firmwareUpgrades(); });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<db::EntityType, int>>>
MonitorCoreService::getDataForAcuCommunicationNotification()
{
    return makeCoreFunction<QMap<db::EntityType, int>>(
        *_taskService, [this] { return DashboardNotificationStore(_store, _dashboardClock).communicationTroubles(); });
}

// Needs neither the store nor the clock: the check is static, and the lambda captures nothing.
std::shared_ptr<qorb::common::AsyncFunction<QString>> MonitorCoreService::getDataForSoftwareUpgradeNotification()
{
    return makeCoreFunction<QString>(*_taskService, [] { return DashboardNotificationStore::softwareUpgrade(); });
}

// Offers the evacuation areas to choose from, as clones, and only to a caller with a session.
std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForManualEvacuationDialog(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, context] {
        requireSession(context);
        const auto areas = StoreEntityService::cloned(
            _store->getAll(db::EntityType::EvacuationArea, common::EntityQueryMethod::Current));
        auto data = std::make_shared<common::DataSet>();
        data->addEntities(common::DataSet::EntitySet(areas.begin(), areas.end()));
        return data;
    });
}

// -- dashboard tiles --

void MonitorCoreService::startDashboardTiles()
{
    // Held by shared_ptr because the tile requests put their own copy into their tasks and the
    // connection below keeps a weak one.
    _dashboardTiles = std::make_shared<DashboardTileStore>(_taskService, _store);
    auto* meta = getMeta();
    // The first callback belongs to the last upload, the second to the uploads that wait. Swapping
    // them would still compile and refresh the wrong tile.
    _dashboardTiles->watch([meta] { emit meta->lastUploadDashboardWidgetDataChanged(); },
                           [meta] { emit meta->uploadDashboardWidgetDataChanged(); });
    // What waits is counted again whenever the upload button is told to ask.
    QObject::connect(meta, &common::details::IMonitorAPIServiceMeta::hasPendingChangesUpdated,
                     [weak = std::weak_ptr<DashboardTileStore>(_dashboardTiles)] {
                         // The connection lives as long as the meta object and must not keep the
                         // tile store alive with it. If the store is already gone, the signal is
                         // simply ignored.
                         if (const auto tiles = weak.lock())
                             tiles->pendingMayHaveChanged();
                     });
}

// May be called after construction at any time, as the tile store already exists by then.
// Ownership of both arguments is shared and passed straight on.
void MonitorCoreService::setUploadSources(std::shared_ptr<PendingChangeStore> pending,
                                          std::shared_ptr<UploadQueue> queue)
{
    _dashboardTiles->setUploadSources(std::move(pending), std::move(queue));
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, QVariant>>>
MonitorCoreService::getDataForCollapsedLastUploadDashboardWidget()
{
    // The task captures the tile store itself and not the service, so the store stays alive until
    // the answer is ready. The other tile requests do the same.
    return makeCoreFunction<QMap<QString, QVariant>>(*_taskService,
                                                     [tiles = _dashboardTiles] { return tiles->lastUpload(); });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<QDateTime, QPair<QString, db::UploadLogStatus>>>>
MonitorCoreService::getDataForExpandedLastUploadDashboardWidget()
{
    // Uploads has to name the same map type as the declared result, because the returned pointer
    // to AsyncFunction does not convert between different result types.
    return makeCoreFunction<DashboardTileStore::Uploads>(*_taskService,
                                                         [tiles = _dashboardTiles] { return tiles->uploads(); });
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<QString, QVariant>>>
MonitorCoreService::getDataForCollapsedUploadDashboardWidget()
{
    return makeCoreFunction<QMap<QString, QVariant>>(*_taskService,
                                                     [tiles = _dashboardTiles] { return tiles->pendingUploads(); });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<QPair<common::TutorialStep, common::TutorialStepState>>>>
MonitorCoreService::getDataForTutorialDashboardWidget()
{
    return makeCoreFunction<DashboardTileStore::StepStates>(
        *_taskService, [tiles = _dashboardTiles] { return tiles->tutorialSteps(); });
}

// -- monitoring dock --

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForMonitoringWidget(std::optional<int> monitorProfileId)
{
    // The signature has no context, so the caller is taken from the invocation. The capture is
    // evaluated while the request is being made; reading it inside the task would be too late if
    // the task runs outside that invocation.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this, monitorProfileId, caller = InvocationContext::caller()] {
            // Read for this caller alone: sanitised in place.
            auto data = MonitoringWidgetStore(*_store).readForWidget(monitorProfileId);
            // Without a known caller the data is sanitised for a null operator instead of being
            // handed out as read. A caller that is known but has no session makes requireOperator
            // throw, and nothing is returned.
            APIDataSanitizer::sanitizeDataSet(*data, caller ? requireOperator(*caller) : nullptr);
            return data;
        });
}

// Latest events for the monitoring dock, narrowed by a monitor profile. It shares lastEvents with
// getLastEventsByCode; the unnamed flag is ignored in both.
std::shared_ptr<qorb::common::AsyncFunction<QList<common::EventProjection>>>
MonitorCoreService::getLastEvents(std::optional<int> monitorProfileId, common::CallerContext context,
                                  QList<int> eventIds, bool, QDateTime from, QDateTime to, QList<int> doorIds,
                                  QList<int> acuIds, QList<int> terminalIds, QList<int> userIds,
                                  std::optional<QPair<int, int>> page)
{
    // The empty braces are the event codes, which this request does not narrow by. They hold the
    // second place, so leaving them out would shift the fields behind them.
    const MonitoringWidgetStore::EventFilter filter{monitorProfileId, {},     eventIds,    from,    to,
                                                    doorIds,          acuIds, terminalIds, userIds, page};
    return makeCoreFunction<QList<common::EventProjection>>(*_taskService, [this, context, filter] {
        return MonitoringWidgetStore(*_store).lastEvents(filter, requireOperator(context));
    });
}

// Counterpart of getLastEvents that narrows by event codes and never by a profile.
std::shared_ptr<qorb::common::AsyncFunction<QList<common::EventProjection>>>
MonitorCoreService::getLastEventsByCode(common::CallerContext context, QSet<int> eventCodes, QList<int> eventIds, bool,
                                        QDateTime from, QDateTime to, QList<int> doorIds, QList<int> acuIds,
                                        QList<int> terminalIds, QList<int> userIds, std::optional<QPair<int, int>> page)
{
    // The first field is the monitor profile and stays empty here; the codes take the place that
    // getLastEvents leaves empty.
    const MonitoringWidgetStore::EventFilter filter{std::nullopt, eventCodes, eventIds,    from,    to,
                                                    doorIds,      acuIds,     terminalIds, userIds, page};
    return makeCoreFunction<QList<common::EventProjection>>(*_taskService, [this, context, filter] {
        return MonitoringWidgetStore(*_store).lastEvents(filter, requireOperator(context));
    });
}

// -- pinned door tiles --

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForPinnedDoors(std::optional<int> monitorProfileId)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this, monitorProfileId] { return PinnedDoorsStore(_store).read(monitorProfileId); });
}

// Reads the statuses of just the doors asked for. The time passed along has no name and is
// ignored, so the caller cannot use it to ask for changes since then.
std::shared_ptr<qorb::common::AsyncFunction<QList<common::DoorStatusData>>>
MonitorCoreService::getFullDoorStatusData(QList<int> doorIds, QDateTime)
{
    return makeCoreFunction<QList<common::DoorStatusData>>(
        *_taskService, [this, doorIds] { return PinnedDoorsStore(_store).statuses(doorIds); });
}

std::shared_ptr<qorb::common::AsyncTask>
MonitorCoreService::saveDataForMonitorProfileDialog(std::shared_ptr<common::DataSet> changes,
                                                    common::CallerContext context)
{
    // The caller must have a session before the new order of the pinned doors is saved.
    return makeCoreTask(*_taskService, [this, changes, context] {
        requireSession(context);
        PinnedDoorsStore(_store).saveOrder(changes);
    });
}

// -- camera frames --

std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, QByteArray>>>
MonitorCoreService::getCameraFrame(int cameraId, common::CallerContext context)
{
    return makeCoreFunction<QPair<QString, QByteArray>>(*_taskService, [this, cameraId, context] {
        // Checked before the camera frames are tested, so a caller without a session learns
        // nothing about whether there are any.
        requireSession(context);
        // The frames are optional. A service without them answers with ResourceNotAvailable, which
        // a client can tell from a camera that has an empty picture. setRecordingCameras does not
        // fill this member.
        if (!_cameraFrames)
            throw common::APIException(common::APIException::ResourceNotAvailable, QStringLiteral("No camera frames."));
        return _cameraFrames->frame(cameraId);
    });
}

// -- doors and maps --

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForDoorsAndMapsPage()
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this] {
        // Opening the page is what gives the sweep of stored files its chance to run; the call
        // itself decides whether it is due. It comes before the read, so the maps are read from
        // what the sweep has left.
        _fileSweep->runIfDue();
        return DoorsAndMapsStore(_store, _mapPictures).readMaps();
    });
}

// Reads the complete door list: neither of the two parameters has a name, so neither narrows it.
std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForDoorListTabPage(bool, std::optional<int>)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this] { return DoorsAndMapsStore(_store, _mapPictures).readDoorList(); });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForDoorDatasheet(bool withPrivileges, int doorId)
{
    // Mind the order: the request names the privileges flag first, the reader takes the door
    // first. A bool and an int convert into each other, so a mix-up would compile.
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this, withPrivileges, doorId] {
        return DoorDatasheetReader(*_store).read(doorId, withPrivileges);
    });
}

std::shared_ptr<
    qorb::common::AsyncFunction<common::ProjectionDataResponse<db::PrivilegeQuery::getProjectionForDoorDatasheetRow>>>
MonitorCoreService::getDoorDatasheetPrivileges(
    int doorId, bool inSide, std::optional<QPair<int, int>> page,
    QList<db::PrivilegeQuery::getProjectionForDoorDatasheetOrdering> ordering)
{
    // The privileges are read apart from the datasheet, one side of the door and one page at a
    // time, so a door with many of them need not be loaded whole.
    return makeCoreFunction<DoorPrivilegeQuery::Response>(*_taskService, [this, doorId, inSide, page, ordering] {
        return DoorPrivilegeQuery(*_store).read(doorId, inSide, page, ordering);
    });
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForMapEditorWidget(std::optional<int>)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(*_taskService, [this] {
        // The map editor gives the sweep a chance too, so it can run even if the maps page is not
        // opened.
        _fileSweep->runIfDue();
        return DoorsAndMapsStore(_store, _mapPictures).readEditor();
    });
}

// Saving hands the session lookup and the caller to the store, while the reads above pass just the
// store and the pictures. The session is not tested here, so these two arguments must not be
// dropped.
std::shared_ptr<qorb::common::AsyncTask>
MonitorCoreService::saveDataForMapEditorWidget(std::shared_ptr<common::DataSet> changes, common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        DoorsAndMapsStore(_store, _mapPictures, _sessions, context).save(changes);
    });
}

// Takes a data set, not an id: the set describes what to remove. As in saving, the lookup and the
// caller go along to the store.
std::shared_ptr<qorb::common::AsyncTask> MonitorCoreService::deleteMap(std::shared_ptr<common::DataSet> changes,
                                                                       common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        DoorsAndMapsStore(_store, _mapPictures, _sessions, context).remove(changes);
    });
}

// -- event list --

std::shared_ptr<qorb::common::AsyncFunction<QList<int>>>
MonitorCoreService::getViewableCameraIds(common::CallerContext context)
{
    return makeCoreFunction<QList<int>>(*_taskService, [this, context] {
        // A session without an operator record is not refused here; the cameras are then read with
        // no privilege set given.
        const auto admin = requireOperator(context);
        return ViewableCameras::read(
            *_store,
            admin ? std::optional<common::PrivilegeSet>(OperatorStore(_store).privilegesOf(*admin)) : std::nullopt);
    });
}

// -- event list: its spreadsheet and old movement data --

std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>> MonitorCoreService::exportEventListPage(
    common::ExportFormats formats, QDateTime from, QDateTime to, QList<db::EventCode> eventCodes,
    std::optional<bool> alertsOnly, QList<int> zoneIds, QList<int> doorIds, QList<int> readerIds,
    QList<int> terminalIds, QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds,
    QList<int> guestTypeIds, common::XlsxExportTheme theme, common::CallerContext context, bool anyAccessGroup,
    bool anyDepartment, bool flag, QList<db::EventQuery::getProjectionForEventListOrdering> ordering)
{
    // Two fields are left empty on purpose: the recordings switch, which the export does not
    // offer, and the page, so the sheet is not limited to what the screen shows. Ordering stays,
    // so the rows follow the list.
    const common::EventFilterData filter{
        from,          to,          eventCodes,   std::nullopt,   alertsOnly,    zoneIds,      doorIds,
        readerIds,     terminalIds, userIds,      accessGroupIds, departmentIds, guestTypeIds, anyAccessGroup,
        anyDepartment, flag,        std::nullopt, ordering};
    return makeCoreFunction<common::FileResult>(*_taskService, [this, filter, formats, theme, context] {
        // The operator is looked up inside the task, before the export begins, and goes along with
        // the filter.
        return EventSheetExport::exportFor(_store, requireOperator(context), filter, formats, theme);
    });
}

std::shared_ptr<qorb::common::AsyncTask> MonitorCoreService::deleteOldMovementEvents(common::CallerContext context)
{
    // requireOperator is evaluated before remove is entered, so nothing is deleted for a caller
    // without a session.
    return makeCoreTask(*_taskService,
                        [this, context] { MovementEventDeletion(_store).remove(requireOperator(context)); });
}

namespace {

// An operator whose session outlived its record has no settings to use.
const db::Administrator& present(const std::shared_ptr<db::Administrator>& admin)
{
    // Answers with the same exception as a missing session, so a client treats both as a need to
    // sign in again.
    if (!admin)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    // The reference is good only while some shared_ptr holds the operator. Passing
    // present(requireOperator(context)) straight into a call works, as the temporary lives until
    // that whole expression ends; keeping the reference in a variable would leave it dangling.
    return *admin;
}

} // namespace

std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
MonitorCoreService::exportDailyActivities(common::ExportFormats formats, QDate firstDay, QDate lastDay,
                                          QList<int> userIds, common::XlsxExportTheme theme,
                                          common::CallerContext context, bool tabbedDocument, bool activeTimeOnly)
{
    // Copies the arguments used inside, but the service itself only as a pointer.
    return makeCoreFunction<common::FileResult>(*_taskService, [=] {
        // Called for its check alone, and the operator is not kept. A session without a record may
        // export, whereas the two dialog calls below need the record and go through present.
        requireOperator(context);
        common::FileResult file;
        file.name_ = QStringLiteral("daily-activities.xlsx");
        // The language comes from the export formats, not from the operator, so it fits the sheet
        // written with the same formats below.
        file.language_ = UserSheetColumns::exportLanguage(formats);
        file.data_ = DailyActivitySheet(*_store).write(formats, theme, firstDay, lastDay, userIds, tabbedDocument,
                                                       activeTimeOnly);
        return file;
    });
}

// Reads the operator's own export settings, which is why a record must exist and present wraps the
// lookup.
std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
MonitorCoreService::getDataForDailyActivitiesDialog(common::CallerContext context)
{
    return makeCoreFunction<std::shared_ptr<common::DataSet>>(
        *_taskService, [this, context] { return DailyActivityStore(_store).read(present(requireOperator(context))); });
}

std::shared_ptr<qorb::common::AsyncTask>
MonitorCoreService::saveDataForDailyActivityExportDialog(std::shared_ptr<common::DataSet> changes,
                                                         common::CallerContext context)
{
    return makeCoreTask(*_taskService, [this, changes, context] {
        // Saves for the operator found through the session, not for one named in the data set.
        DailyActivityStore(_store).save(present(requireOperator(context)), changes);
    });
}

// -- vehicle activity --

std::shared_ptr<qorb::common::AsyncFunction<TruckActivityQuery::Response>>
MonitorCoreService::getDataForTruckActivityPage(QDateTime from, QDateTime to, QString licensePlate, QList<int> doorIds,
                                                QList<int> readerIds, QList<int> userIds, QList<int> departmentIds,
                                                QList<int>, QList<int> vehicleGroupIds, QList<int> companyIds,
                                                QList<int> eventCodes, bool guestVehiclesOnly, bool containersOnly,
                                                bool anyTruckDataOnly, bool, bool, bool ungroupedVehicles,
                                                std::optional<QPair<int, int>> page,
                                                QList<TruckActivityQuery::Ordering> ordering, bool)
{
    // Filled by position. The unnamed parameters, one id list and three flags, have no field here
    // and do not influence the result. The list lengths and types give no warning when two id
    // lists are swapped.
    const TruckActivityQuery::Filter filter{from,
                                            to,
                                            licensePlate,
                                            doorIds,
                                            readerIds,
                                            userIds,
                                            departmentIds,
                                            vehicleGroupIds,
                                            companyIds,
                                            eventCodes,
                                            guestVehiclesOnly,
                                            containersOnly,
                                            anyTruckDataOnly,
                                            ungroupedVehicles,
                                            page,
                                            ordering};
    return makeCoreFunction<TruckActivityQuery::Response>(
        *_taskService, [this, filter] { return TruckActivityQuery(*_store).read(filter); });
}

std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>> MonitorCoreService::exportTruckActivityPage(
    common::ExportFormats formats, QDateTime from, QDateTime to, QString licensePlate, QList<int> doorIds,
    QList<int> readerIds, QList<int> userIds, QList<int> departmentIds, QList<int> vehicleGroupIds,
    QList<int> companyIds, QList<int> eventCodes, bool guestVehiclesOnly, bool containersOnly, bool anyTruckDataOnly,
    bool, bool, bool ungroupedVehicles, bool, common::CallerContext context,
    QList<TruckActivityQuery::Ordering> ordering)
{
    // The same fields as for the page above, except that the page is empty, so the sheet takes in
    // the matching rows beyond one screen. A new filter field must be added in both places, or
    // list and sheet will differ.
    const TruckActivityQuery::Filter filter{from,
                                            to,
                                            licensePlate,
                                            doorIds,
                                            readerIds,
                                            userIds,
                                            departmentIds,
                                            vehicleGroupIds,
                                            companyIds,
                                            eventCodes,
                                            guestVehiclesOnly,
                                            containersOnly,
                                            anyTruckDataOnly,
                                            ungroupedVehicles,
                                            std::nullopt,
                                            ordering};
    return makeCoreFunction<common::FileResult>(*_taskService, [this, filter, formats, context] {
        return TruckActivitySheet::exportFor(_store, requireOperator(context), filter, formats);
    });
}

// -- event recordings --

QList<int> MonitorCoreService::eventsWithClips(const QList<db::EventQuery::getProjectionForEventListRow>& rows)
{
    // Joins the three video states into one mask. Failed clips and clips in progress count as well
    // as available ones, so the recording store is asked about them too.
    const int clipBits = int(db::EventRecordingsState::VideoAvailable) | int(db::EventRecordingsState::VideoFailed)
        | int(db::EventRecordingsState::VideoInProgress);
    QList<int> ids;
    for (const auto& row : rows) {
        // One shared bit is enough: a row with only VideoFailed set is taken, a row with state 0
        // is not. Ids keep the order of the rows.
        if (row.recordingsState & clipBits)
            ids << row.eventId;
    }
    return ids;
}

std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, QByteArray>>>
MonitorCoreService::getCapturedSnapshotForRecording(int recordingId, common::CallerContext context)
{
    return makeCoreFunction<QPair<QString, QByteArray>>(*_taskService, [this, recordingId, context] {
        // Comes before the test for the recording store, so a caller without a session gets
        // AuthenticationRequired whether or not recordings exist.
        const auto admin = requireOperator(context);
        if (!_recordingStore)
            throw common::APIException(common::APIException::ResourceNotAvailable, QStringLiteral("No recordings."));
        // The cameras the event list offers are the only ones whose pictures it hands out.
        const auto privileges =
            admin ? std::optional<common::PrivilegeSet>(OperatorStore(_store).privilegesOf(*admin)) : std::nullopt;
        // The viewable cameras are read anew for each picture, so a change of privileges takes
        // effect with the next request. They are the same cameras getViewableCameraIds reports.
        return _recordingStore->snapshot(recordingId, ViewableCameras::read(*_store, privileges));
    });
}

// Terminals keep no cameras of their own: whoever reads the event list sees
// the pictures its terminals took.
std::shared_ptr<qorb::common::AsyncFunction<QPair<QString, QByteArray>>>
MonitorCoreService::getCapturedSnapshotForTerminalMetaData(int recordingId, common::CallerContext context)
{
    return makeCoreFunction<QPair<QString, QByteArray>>(*_taskService, [this, recordingId, context] {
        // The session check is all that is needed here; the operator is not used, as no camera
        // privileges apply to terminal pictures.
        requireOperator(context);
        if (!_recordingStore)
            throw common::APIException(common::APIException::ResourceNotAvailable, QStringLiteral("No recordings."));
        return _recordingStore->terminalSnapshot(recordingId);
    });
}

// Turns on recordings and simulated terminal passages. Until it is called the snapshot requests
// answer ResourceNotAvailable and the event list marks no deleted clips.
void MonitorCoreService::setRecordingCameras(std::shared_ptr<SimClock> clock,
                                             std::shared_ptr<SimulatedCameraFrames> frames)
{
    // Created first, since the cameras and the passages below both take it. It shares the stored
    // pictures of the maps, which the constructor has made.
    _recordingStore = std::make_shared<EventRecordingStore>(_store, _mapPictures);
    // The frames are copied here and moved only in the next statement, their last use; moving them
    // already here would hand the passages a null pointer. The cameras also have to exist before
    // the passages, whose events reach them through eventsStored.
    _recordingCameras = std::make_shared<SimulatedRecordingCameras>(_store, _writer, frames, _recordingStore);
    // Passages report through eventsStored like events from doors and plate readers, so their
    // events are recorded and announced in the same order. The callback holds a plain pointer, so
    // the service must outlive the passages' work.
    _terminalPassages = std::make_shared<SimulatedTerminalPassages>(
        _store, std::move(clock), _writer, std::move(frames), _recordingStore,
        [this](const QList<int>& ids) { eventsStored(ids); });
}

} // namespace sarvik::backend
