/*
 * Turns the filter, paging and order settings into a service request and swaps the answer into the
 * rows that the view reads. A setter stores its value, updates a header marker if it has one and
 * as a rule calls collectEvents(), which drops the old rows and starts a task. merge() takes in
 * the result and loadEnded() closes the load. A newer request cancels a running load and waits for
 * its end, tracked by idle and reloadPending, while a ticket tells whether an answer still fits
 * the filters. To change several settings with one load, switch collecting off first and restore
 * it afterwards.
 */
#include "pages/EventListTableModel.h"

#include "CoreLogging.h"
#include "models/EventTranslator.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "sarvik/common/IMonitorAPIService.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/ExceptionText.h"

#include <QDebug>

#include <algorithm>

namespace sarvik::client {

using Ordering = db::EventQuery::getProjectionForEventListOrdering;

namespace {

// Accepts the "none" entry (0) of a list as the request's -1.
QList<int> withNoneAsMinusOne(QList<int> ids)
{
    // The list came in by value, so the caller's own keeps its zeros: {0, 5} is returned as {-1,
    // 5}.
    std::replace(ids.begin(), ids.end(), 0, -1);
    return ids;
}

// True when the list is empty, so nothing is restricted, or when it holds the "none" entry: {} and
// {-1, 5} give true, {5} gives false. It looks for -1 and not 0, so the ids must have been through
// withNoneAsMinusOne() before.
bool anyOrNone(const QList<int>& ids)
{
    return ids.isEmpty() || ids.contains(-1);
}

Ordering directed(Ordering ascending, Qt::SortOrder order)
{
    // Every ordering's descending value follows its ascending one.
    return order == Qt::DescendingOrder ? Ordering(int(ascending) + 1) : ascending;
}

} // namespace

// The parameters are moved into members of the same name, so display has to be given
// this->settingsCache and this->authContext; the bare names would pass emptied pointers. It also
// relies on those members being declared before display. Both dates start at the same instant, as
// maximumDate copies minimumDate.
EventListTableModel::EventListTableModel(const QStringList& headers, QWidget* page,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<common::IMonitorAPIService> monitorService,
                                         std::shared_ptr<core::IAuthContext> authContext,
                                         std::shared_ptr<core::ISettingsCache> settingsCache, QObject* parent)
    : TableModelBase(headers, parent), TaskManager(std::move(taskService)), monitorService(std::move(monitorService)),
      authContext(std::move(authContext)), settingsCache(std::move(settingsCache)),
      display(EventCellDisplay::Table::EventList, "sarvik::client::EventListTableModel", this->settingsCache,
              this->authContext),
      minimumDate(QDateTime::currentDateTime()), maximumDate(minimumDate), page(page)
{
}

EventListTableModel::~EventListTableModel()
{
    // The load handlers capture this, so cancelling comes first, while the members they use still
    // exist.
    cancelAll();
}

int EventListTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a row has no children, and a valid parent must report none or a view
    // would see the whole list again below each row.
    return parent.isValid() ? 0 : int(rows.size());
}

QVariant EventListTableModel::data(const QModelIndex& index, int role) const
{
    // An index kept from before a reload can point past the end of a shorter page, so the row is
    // checked against the rows held now.
    if (!index.isValid() || index.model() != this || index.row() >= int(rows.size()) || index.column() >= columns)
        return {};
    if (role == Qt::DisplayRole)
        Q_EMIT rowAccessed(index.parent(), index.row());
    return display.data(rows[size_t(index.row())], index, index.column(), role);
}

common::EventProjection EventListTableModel::translateEvent(const common::EventProjection& event) const
{
    return EventTranslator::translate(event, EventTranslator::Table::EventList);
}

// Builds the request from the current settings without changing them. A bound that is switched off
// goes out as an invalid QDateTime, while its stored date survives for the next time it is
// switched on.
common::EventFilterData EventListTableModel::getEventFilters() const
{
    common::EventFilterData filter;
    filter.from = minimumDateEnabled ? minimumDate : QDateTime();
    filter.to = maximumDateEnabled ? maximumDate : QDateTime();
    for (int code : eventTypes)
        filter.eventCodes << db::EventCode(code);
    if (withRecordingsOnly)
        filter.withRecordingsOnly = true;
    if (alertOnly)
        filter.alertsOnly = true;
    filter.zoneIds = zones;
    filter.doorIds = doors;
    filter.readerIds = readers;
    filter.terminalIds = terminals;
    filter.userIds = users;
    filter.accessGroupIds = accessGroups;
    filter.departmentIds = departments;
    filter.guestTypeIds = guestTypes;
    // These flags are derived from the lists at each request and so cannot drift from them.
    // Departments {-1, 7} are sent as they are, with anyDepartment true.
    filter.anyAccessGroup = anyOrNone(accessGroups);
    filter.anyDepartment = anyOrNone(departments);
    filter.flag = true;
    filter.page = qMakePair(limit, offset);
    filter.ordering = orderings();
    return filter;
}

// Translates the mode and direction into the service's sort keys, most significant first. With the
// initial settings, OrderByTime and descending, the result is the descending values of timestamp
// and then event number.
QList<Ordering> EventListTableModel::orderings() const
{
    switch (orderMode) {
    case OrderByDescription:
        return {directed(Ordering::event_description_Ascending, sortOrder)};
    case OrderByUser:
        return {directed(Ordering::event_userName_Ascending, sortOrder)};
    case OrderByCard:
        return {directed(Ordering::event_cardNumber_Ascending, sortOrder)};
    case OrderByLocation:
        // Readers come first and doors only decide between equal reader names; both keys run in
        // the same direction.
        return {directed(Ordering::event_readerName_Ascending, sortOrder),
                directed(Ordering::event_doorName_Ascending, sortOrder)};
    default:
        // The event number settles the order of events that share a timestamp, which would
        // otherwise be free to change between two loads.
        return {directed(Ordering::event_acuTimestamp_Ascending, sortOrder),
                directed(Ordering::event_number_Ascending, sortOrder)};
    }
}

common::EventProjection EventListTableModel::getEventData(const QModelIndex& index) const
{
    // An invalid or outdated index gives a default-constructed projection, not an error, so
    // callers have to recognise an empty event themselves.
    if (!index.isValid() || index.row() >= int(rows.size()))
        return {};
    return rows[size_t(index.row())];
}

void EventListTableModel::clearModel()
{
    // Only the rows go. eventCount and the count last told stay, so a pager does not drop to zero
    // during each reload.
    beginResetModel();
    rows.clear();
    endResetModel();
}

void EventListTableModel::setRowColor(int row, const QColor& color)
{
    for (int column = 0; column < columns; ++column)
        setData(index(row, column), color, Qt::BackgroundRole);
}

// Filter setters

void EventListTableModel::setFilterMinimumDate(const QDateTime& date)
{
    minimumDate = date;
    // Cuts the lower bound to the full minute, so 10:15:42 becomes 10:15:00 and events from the
    // start of that minute are included. The upper bound keeps its seconds.
    minimumDate.setTime(QTime(date.time().hour(), date.time().minute()));
    qCDebug(lcPorvaneCore) << "mindate = " << minimumDate;
    collectEvents();
}

void EventListTableModel::enableFilterMinimumDate(bool enabled)
{
    minimumDateEnabled = enabled;
    markDateColumn();
    // Switching on waits for the date the page sets next.
    if (!enabled)
        collectEvents();
}

void EventListTableModel::setFilterMaximumDate(const QDateTime& date)
{
    maximumDate = date;
    qCDebug(lcPorvaneCore) << "maxdate = " << maximumDate;
    collectEvents();
}

void EventListTableModel::enableFilterMaximumDate(bool enabled)
{
    maximumDateEnabled = enabled;
    markDateColumn();
    if (!enabled)
        collectEvents();
}

void EventListTableModel::setFilterType(const QList<int>& eventCodes)
{
    eventTypes = eventCodes;
    markEventColumn();
    collectEvents();
}

void EventListTableModel::enableFilterWithRecordingsOnly(bool enabled)
{
    withRecordingsOnly = enabled;
    markEventColumn();
    collectEvents();
}

void EventListTableModel::enableFilterAlertOnly(bool enabled)
{
    alertOnly = enabled;
    markEventColumn();
    collectEvents();
}

void EventListTableModel::setFilterZones(const QList<int>& ids)
{
    zones = ids;
    markLocationColumn();
    collectEvents();
}

void EventListTableModel::setFilterDoors(const QList<int>& ids)
{
    doors = ids;
    markLocationColumn();
    collectEvents();
}

void EventListTableModel::setFilterReaders(const QList<int>& ids)
{
    readers = ids;
    markLocationColumn();
    collectEvents();
}

void EventListTableModel::setFilterTerminals(const QList<int>& ids)
{
    terminals = ids;
    markLocationColumn();
    collectEvents();
}

void EventListTableModel::setFilterUsers(const QList<int>& ids)
{
    users = ids;
    markPersonColumn();
    collectEvents();
}

void EventListTableModel::setFilterAccessGroups(const QList<int>& ids)
{
    // Here, as for departments and guest types, a 0 in the list stands for "none" and is stored as
    // -1. The zone, door, reader, terminal and user setters store their ids unchanged.
    accessGroups = withNoneAsMinusOne(ids);
    markPersonColumn();
    collectEvents();
}

void EventListTableModel::setFilterDepartments(const QList<int>& ids)
{
    departments = withNoneAsMinusOne(ids);
    markPersonColumn();
    collectEvents();
}

void EventListTableModel::setFilterGuestTypes(const QList<int>& ids)
{
    guestTypes = withNoneAsMinusOne(ids);
    markPersonColumn();
    collectEvents();
}

void EventListTableModel::setFilterLimit(int newLimit, int newOffset)
{
    limit = newLimit;
    offset = newOffset;
    collectEvents();
}

void EventListTableModel::enableFilterLimit(bool enabled)
{
    limitEnabled = enabled;
    collectEvents();
}

void EventListTableModel::enableSystemEvents(bool enabled)
{
    systemEvents = enabled;
    collectEvents();
}

void EventListTableModel::setOrderingMode(OrderMode mode, Qt::SortOrder order)
{
    orderMode = mode;
    sortOrder = order;
    collectEvents();
}

// Switching off only holds back new loads: a running one goes on until the next collectEvents()
// call cancels it. Switching on loads even if collecting was on already, which picks up whatever
// changed in between.
void EventListTableModel::enableCollect(bool enabled)
{
    collectEnabled = enabled;
    if (enabled)
        collectEvents();
}

void EventListTableModel::markDateColumn()
{
    setFilterMarker(1, minimumDateEnabled || maximumDateEnabled);
}

void EventListTableModel::markEventColumn()
{
    setFilterMarker(0, !eventTypes.isEmpty() || alertOnly || withRecordingsOnly);
}

void EventListTableModel::markLocationColumn()
{
    // Looks at all four lists, since they share one header marker: clearing the doors must not
    // remove it while a zone is still selected. The other mark methods work the same way for their
    // columns.
    setFilterMarker(4, !zones.isEmpty() || !doors.isEmpty() || !readers.isEmpty() || !terminals.isEmpty());
}

void EventListTableModel::markPersonColumn()
{
    setFilterMarker(2, !users.isEmpty() || !accessGroups.isEmpty() || !departments.isEmpty() || !guestTypes.isEmpty());
}

// Loading

std::shared_ptr<qorb::common::AsyncTask> EventListTableModel::loadData()
{
    // The arguments are passed by position and several neighbours have the same type, so their
    // order has to be kept with care. The task returned must deliver a Response, as
    // collectEvents() casts it to that.
    const common::EventFilterData f = getEventFilters();
    return monitorService->getDataForEventListPage(
        f.from, f.to, f.eventCodes, f.withRecordingsOnly, f.alertsOnly, f.zoneIds, f.doorIds, f.readerIds,
        f.terminalIds, f.userIds, f.accessGroupIds, f.departmentIds, f.guestTypeIds, authContext->getCallerContext(),
        f.anyAccessGroup, f.anyDepartment, f.flag, f.page, f.ordering, false);
}

void EventListTableModel::collectEvents()
{
    std::unique_lock<std::mutex> collecting(collectLock, std::try_to_lock);
    if (!collecting.owns_lock())
        return;
    // Taken even when collecting is off, so that an answer to the previous filters is recognised
    // as outdated from here on.
    const auto ticket = newestLoad.next();
    {
        // An end handler that runs inside cancel() on this thread locks taskLock again in
        // loadEnded(), which works because the mutex is recursive.
        std::lock_guard<std::recursive_mutex> lock(taskLock);
        if (currentTask)
            currentTask->cancel();
    }
    if (!collectEnabled)
        return;
    // Several changes during one load collapse into one reload. If three filters change while a
    // load is still ending, each sets the same flag, and the end of that load starts a single new
    // one with all three applied.
    if (!idle) {
        // The cancelled load has not ended yet; its end starts the next.
        reloadPending = true;
        return;
    }
    idle = false;
    reloadPending = false;
    clearModel();
    Q_EMIT toggleSpinner(true);

    const auto task = loadData();
    const auto function = std::dynamic_pointer_cast<qorb::common::AsyncFunction<Response>>(task);
    // Both handlers are attached before the task is started, so a quick answer cannot be missed.
    // The ticket is captured by value and stays that of this load.
    function->onFinished(this, [this, ticket](Response response) {
        if (ticket.isNewest())
            merge(response);
    });
    task->onEnded(this, [this, ticket](std::shared_ptr<qorb::common::AsyncTask> ended, bool success) {
        loadEnded(ended, success, ticket);
    });
    QWidget* covered = spinnerView ? spinnerView : page;
    if (covered)
        task->addMaintainedObject(makeOverlaySpinnerOn(covered, true, QObject::tr("Please wait..."), false), false);
    {
        // Stored before the start, so that the next call can cancel this task and loadEnded()
        // finds it to release.
        std::lock_guard<std::recursive_mutex> lock(taskLock);
        currentTask = task;
    }
    task->runManaged(this);
}

void EventListTableModel::merge(const Response& response)
{
    receivedRows = response.rows_;
    beginResetModel();
    rows.clear();
    rows.reserve(size_t(receivedRows.size()));
    // Rows are translated here once, between the two reset calls, so that views never read a
    // half-filled page and painting needs no translation.
    for (const auto& row : receivedRows)
        rows.push_back(translateEvent(*common::EventProjection::fromEventProjectionRow(row)));
    endResetModel();
    // The count comes from the response and not from the rows: a page of 10 rows out of 250
    // matches reports 250. It is told after the reset, when listeners already see the new rows.
    reportCount(response.totalCount_);
    deletedVideos = response.deletedVideoIds_;
    if (!deletedVideos.isEmpty())
        Q_EMIT deletedVideosChanged(deletedVideos);
    Q_EMIT toggleSpinner(false);
}

void EventListTableModel::reportCount(int count)
{
    eventCount = count;
    // toldCount starts empty, which differs from any number, so even a first count of 0 is told.
    // After that, 250 followed by 250 emits nothing.
    if (toldCount == count)
        return;
    toldCount = count;
    Q_EMIT eventCountChanged(count);
}

void EventListTableModel::loadEnded(const std::shared_ptr<qorb::common::AsyncTask>& task, bool success,
                                    const core::NewestAnswer::Ticket& ticket)
{
    {
        std::lock_guard<std::recursive_mutex> lock(taskLock);
        // Releases the task only if it is still the current one; a later load must not lose its
        // entry here.
        if (currentTask == task)
            currentTask.reset();
    }
    // Has to precede the reload: with idle still false, collectEvents() would just set
    // reloadPending again and no load would start.
    idle = true;
    if (reloadPending) {
        collectEvents();
        return;
    }
    // After a success merge() has already switched the spinner off. What follows handles failed
    // and cancelled loads.
    if (success)
        return;
    Q_EMIT toggleSpinner(false);
    // A cancelled load also arrives with success false, but it is no error to show. The failure of
    // an outdated load is kept quiet too, as its filters no longer apply.
    if (task->getState() != qorb::common::AsyncTask::Failed || !ticket.isNewest())
        return;
    reportCount(0);
    const QString reason = qorb::common::describeException(task->getStoredException());
    qCWarning(lcPorvaneCore).noquote() << "Event list load failed:" << reason;
    Q_EMIT loadFailed(reason);
}

} // namespace sarvik::client
