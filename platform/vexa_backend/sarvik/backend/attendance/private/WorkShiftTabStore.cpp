#include "sarvik/backend/attendance/private/WorkShiftTabStore.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/attendance/private/CalendarChangeDays.h"
#include "sarvik/backend/attendance/private/CalendarWriteScope.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/attendance/WorktimeReadScope.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/db/Relation.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using db::EntityType;
using db::RelationType;

namespace {

const BulkDataReader::Selection& tabData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::User, EntityType::Department, EntityType::WorktimeProfile},
        {RelationType::DepartmentUserRelation, RelationType::DepartmentParentRelation,
         RelationType::UserWorktimeProfileRelation},
        common::EntityQueryMethod::All};
    return selection;
}

// What the grid shows and the menu decides from: the calendars with their
// entries, locks and requests, the shifts with their timelines, the day-off
// types and the company calendar (its exceptions, recurring holidays and day
// types make rest days).
const BulkDataReader::Selection& calendarData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::UserCalendar, EntityType::UserCalendarEntryAbstract, EntityType::UserCalendarLocking,
         EntityType::DayOffRequest, EntityType::DayOffType, EntityType::WorktimeShift, EntityType::WorkTimelineGroup,
         EntityType::WorkTimeline, EntityType::CalendarException, EntityType::RecurringHoliday, EntityType::DayType},
        {RelationType::UserCalendarUserRelation, RelationType::UserCalendarEntriesRelation,
         RelationType::UserCalendarLockingCalendarRelation, RelationType::CalendarDayOffTypeRelation,
         RelationType::CalendarShiftAssignmentRelation, RelationType::CalendarExtraShiftAssignmentRelation,
         RelationType::CalendarDayOffRequestRelation, RelationType::DayOffRequestDayOffTypeRelation,
         RelationType::AttendanceRequestRequesterUserRelation, RelationType::WorktimeProfileShiftsRelation,
         RelationType::WorktimeShiftTimelinesRelation, RelationType::TimelineGroupTimelinesRelation,
         RelationType::CalendarExceptionDayTypeRelation, RelationType::RecurringHolidayDayTypeRelation},
        common::EntityQueryMethod::Current};
    return selection;
}

// Only these users, with their own department and profile links.
void keepUsers(common::DataSet& data, const QSet<int>& users)
{
    common::DataSet::EntitySet others;
    for (const auto& user : data.getEntities().value(EntityType::User)) {
        if (!users.contains(user->getId()))
            others << user;
    }
    data.removeEntities(others);
    common::DataSet::RelationSet links;
    for (const auto& link : data.getRelations().value(RelationType::DepartmentUserRelation)) {
        if (!users.contains(link.firstId))
            links << link;
    }
    for (const auto& link : data.getRelations().value(RelationType::UserWorktimeProfileRelation)) {
        if (!users.contains(link.secondId))
            links << link;
    }
    data.removeRelations(links);
}

// Requests of calendar entries the reader was not given go too.
void limitRequests(common::DataSet& data)
{
    QSet<int> kept;
    for (const auto& link : data.getRelations().value(RelationType::CalendarDayOffRequestRelation))
        if (data.get<db::UserCalendarEntryAbstract>(link.firstId))
            kept << link.secondId;
    common::DataSet::EntitySet dropped;
    for (const auto& request : data.getEntities().value(EntityType::DayOffRequest))
        if (!kept.contains(request->getId()))
            dropped << request;
    data.removeEntities(dropped);
}

// Whether the set holds an entity of the type, or of a kind next to it in
// the inheritance, with the id.
bool holds(const common::DataSet& data, EntityType type, int id)
{
    static const auto kinds = common::DataSet::getInheritanceMap();
    if (data.getEntity(type, id))
        return true;
    const QList<EntityType> related = kinds.values(type) + kinds.keys(type);
    return std::any_of(related.cbegin(), related.cend(),
                       [&](EntityType kind) { return bool(data.getEntity(kind, id)); });
}

// Links to what the reader was not given go too (the entries' own links
// went with their calendars).
void dropDanglingLinks(common::DataSet& data)
{
    common::DataSet::RelationSet dangling;
    for (const RelationType type : calendarData().relations) {
        if (type == RelationType::UserCalendarEntriesRelation)
            continue;
        for (const auto& link : data.getRelations().value(type)) {
            if (link.relation
                && (!holds(data, link.relation->getFirstType(), link.firstId)
                    || !holds(data, link.relation->getSecondType(), link.secondId)))
                dangling << link;
        }
    }
    data.removeRelations(dangling);
}

// The calendars read, with the requests and links the reader may have, join the set, sanitised for him.
void addCalendars(common::DataSet& data, common::DataSet& calendars, const std::shared_ptr<db::Administrator>& reader)
{
    limitRequests(calendars);
    data.addEntities(calendars.getEntities());
    data.addRelations(calendars.getRelations());
    dropDanglingLinks(data);
    APIDataSanitizer::sanitizeDataSet(data, reader);
}

// Serialises the calendar saves, so that two savers never interleave their checks.
const QString SaveLock = QStringLiteral("calendars:save");

} // namespace

std::shared_ptr<common::DataSet> WorkShiftTabStore::read(StoreEntityService& store,
                                                         const std::shared_ptr<db::Administrator>& reader)
{
    auto data = BulkDataReader::read(store, tabData());
    WorktimeReadScope::limitUsers(store, *data);
    const auto calendars = BulkDataReader::read(store, calendarData());
    WorktimeReadScope::limitCalendars(store, *calendars);
    addCalendars(*data, *calendars, reader);
    return data;
}

QPair<std::shared_ptr<common::DataSet>, int>
WorkShiftTabStore::readShiftPage(StoreEntityService& store, const std::shared_ptr<db::Administrator>& reader,
                                 const ShiftPageUsers::Filter& filter, int limit, int offset)
{
    if (limit < 0 || offset < 0)
        throw APIException(APIException::InvalidData, QStringLiteral("The page of the shift data is not valid."));
    const QList<int> matching = ShiftPageUsers::matching(store, filter);
    const QList<int> page = matching.mid(offset, limit);
    const QSet<int> users(page.begin(), page.end());
    // The page's users with their departments and profiles: the client
    // decides access and rest days by them.
    auto data = BulkDataReader::read(store, tabData());
    WorktimeReadScope::limitUsers(store, *data);
    keepUsers(*data, users);
    const auto calendars = BulkDataReader::read(store, calendarData());
    QSet<int> kept;
    for (const auto& link : calendars->getRelations().value(RelationType::UserCalendarUserRelation)) {
        if (users.contains(link.secondId))
            kept << link.firstId;
    }
    WorktimeReadScope::keepCalendars(*calendars, kept);
    addCalendars(*data, *calendars, reader);
    return {data, matching.size()};
}

void WorkShiftTabStore::save(StoreEntityService& store, const std::shared_ptr<db::Administrator>& saver,
                             const common::PrivilegeSet& privileges, const std::shared_ptr<common::DataSet>& changes)
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, CalendarChangeDays::entityKinds(), CalendarChangeDays::relationKinds(),
                     QStringLiteral("Only calendar changes can be saved here."));
    Transaction transaction(store.transactions());
    store.keepLockedInTransaction(SaveLock);
    CalendarWriteScope::requireChangeable(store, *saver, common::getDepartmentAdministratorAccessLevel(privileges),
                                          *changes);
    store.persistDataSet(changes);
    transaction.commit();
}

} // namespace sarvik::backend
