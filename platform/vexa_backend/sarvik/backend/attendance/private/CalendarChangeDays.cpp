/*
 * Works out, for each calendar-related record a change set touches, which days, users, calendars
 * and departments it concerns. Records come from the set's own entities and from its changed
 * links, and are merged by family and id. Stored versions then add their days, and links lead from
 * the records to users and calendars, entries going through their calendar and the other families
 * through their user. Stored and changed links are united, so both the old and the new owner can
 * turn up. Temporary ids are followed through the change set alone.
 */
#include "sarvik/backend/attendance/private/CalendarChangeDays.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AttendanceRequest.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"
#include "sarvik/db/WorktimeCorrection.h"

#include <QMap>

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using db::EntityType;
using db::RelationType;

namespace {

// A request or a delegacy longer than a year is checked on its first year.
constexpr int MaxDays = 366;

// The family is the first part of the key in of(), so this order is also the order of the result.
enum class Family { Entry, Request, Schedule, Activity, Correction, Delegacy, Other };

// The kind by which a family's stored records are loaded, and the type given to a record known
// just from a link. It must fit familyOf(), or loaded records would not match their family.
EntityType baseOf(Family family)
{
    switch (family) {
    case Family::Entry:
        return EntityType::UserCalendarEntryAbstract;
    case Family::Request:
        return EntityType::AttendanceRequest;
    case Family::Schedule:
        return EntityType::OvertimeSchedule;
    case Family::Activity:
        return EntityType::CustomActivity;
    case Family::Correction:
        return EntityType::WorktimeCorrection;
    case Family::Delegacy:
        return EntityType::Delegacy;
    case Family::Other:
        break;
    }
    // Other has no common base; its two link ends in datedEnds() both stand for this kind.
    return EntityType::Kivrana_PavoskeDelegacy;
}

// Casts instead of comparing kinds, so derived classes fall in with their base. Whatever matches
// none becomes Other and gets neither days nor users.
Family familyOf(const db::Entity& entity)
{
    if (dynamic_cast<const db::UserCalendarEntryAbstract*>(&entity))
        return Family::Entry;
    if (dynamic_cast<const db::AttendanceRequest*>(&entity))
        return Family::Request;
    if (dynamic_cast<const db::OvertimeSchedule*>(&entity))
        return Family::Schedule;
    if (dynamic_cast<const db::CustomActivity*>(&entity))
        return Family::Activity;
    if (dynamic_cast<const db::WorktimeCorrection*>(&entity))
        return Family::Correction;
    if (dynamic_cast<const db::Delegacy*>(&entity))
        return Family::Delegacy;
    return Family::Other;
}

// The side of each changed link whose record has days.
struct DatedEnd
{
    RelationType type;
    // True when the dated record is the link's first side, false when it is the second.
    bool first;
    Family family;
};

// Lets a change that holds just a link still name the dated record behind it, for example a new
// day-off type on an entry that is itself not in the set.
const QList<DatedEnd>& datedEnds()
{
    static const QList<DatedEnd> ends{
        {RelationType::UserCalendarEntriesRelation, false, Family::Entry},
        {RelationType::CalendarDayOffTypeRelation, true, Family::Entry},
        {RelationType::CalendarShiftAssignmentRelation, true, Family::Entry},
        {RelationType::CalendarExtraShiftAssignmentRelation, true, Family::Entry},
        {RelationType::AttendanceRequestApproverAdminRelation, true, Family::Request},
        {RelationType::OvertimeScheduleAffectedUserRelation, true, Family::Schedule},
        {RelationType::OvertimeScheduleOvertimeTypeRelation, true, Family::Schedule},
        {RelationType::OvertimeScheduleIssuerAdminRelation, true, Family::Schedule},
        {RelationType::CustomActivityCodeRelation, true, Family::Activity},
        {RelationType::UserCustomActivitiesRelation, false, Family::Activity},
        {RelationType::UserWorktimeCorrectionsRelation, false, Family::Correction},
        {RelationType::Kivrana_DelegacyCategoryRelation, true, Family::Other},
        {RelationType::Kivrana_PavoskeDelegacyLocationsRelation, true, Family::Other},
        {RelationType::Kivrana_PavoskeDelegacyOriginalDelegacyRelation, false, Family::Delegacy},
        {RelationType::DelegacyAffectedUserRelation, true, Family::Delegacy},
        {RelationType::CalendarDelegacyAssignmentRelation, true, Family::Entry},
        {RelationType::Zentop_CustomActivityProjectRelation, false, Family::Activity},
    };
    return ends;
}

// The link from a record to its user; entries reach theirs through their calendar.
struct OwnerLink
{
    RelationType type;
    bool recordFirst;
};

// Entry and Other are missing on purpose in of(): entries take the calendar path, and Other gets
// no users.
QMap<Family, OwnerLink> ownerLinks()
{
    return {{Family::Request, {RelationType::AttendanceRequestRequesterUserRelation, true}},
            {Family::Schedule, {RelationType::OvertimeScheduleAffectedUserRelation, true}},
            {Family::Activity, {RelationType::UserCustomActivitiesRelation, false}},
            {Family::Correction, {RelationType::UserWorktimeCorrectionsRelation, false}},
            {Family::Delegacy, {RelationType::DelegacyAffectedUserRelation, true}}};
}

// Both ends are included: 30 January to 2 February gives four days. A missing start gives the end
// alone, and a missing or earlier end gives the start alone.
QList<QDate> daysBetween(const QDate& from, const QDate& to)
{
    if (!from.isValid())
        return to.isValid() ? QList<QDate>{to} : QList<QDate>{};
    QList<QDate> days{from};
    // The list already holds the first day, so the size test stops it at exactly MaxDays entries.
    for (QDate day = from.addDays(1); to.isValid() && day <= to && days.size() < MaxDays; day = day.addDays(1))
        days << day;
    return days;
}

QList<QDate> daysOf(const db::Entity& entity)
{
    // Without an end date the result is the entry's single day, or nothing if that date is
    // invalid.
    if (const auto* entry = dynamic_cast<const db::UserCalendarEntryAbstract*>(&entity))
        return daysBetween(entry->getDate(), {});
    if (const auto* request = dynamic_cast<const db::AttendanceRequest*>(&entity))
        return daysBetween(request->getFromDate(), request->getToDate());
    if (const auto* schedule = dynamic_cast<const db::OvertimeSchedule*>(&entity))
        return daysBetween(schedule->getDate(), {});
    if (const auto* activity = dynamic_cast<const db::CustomActivity*>(&entity))
        return daysBetween(activity->getDate(), {});
    if (const auto* correction = dynamic_cast<const db::WorktimeCorrection*>(&entity))
        return daysBetween(correction->getDate(), {});
    if (const auto* delegacy = dynamic_cast<const db::Delegacy*>(&entity))
        return daysBetween(delegacy->getStart(), delegacy->getEnd());
    return {};
}

void addDays(CalendarChangeDays::Record& record, const QList<QDate>& days)
{
    for (const QDate& day : days) {
        // The changed and the stored version often share days, and each is to appear once.
        if (!record.dates.contains(day))
            record.dates << day;
    }
}

// Ids without links add nothing, so the result can be empty.
QSet<int> unite(const QHash<int, QSet<int>>& linked, const QSet<int>& ids)
{
    QSet<int> all;
    for (const int id : ids)
        all.unite(linked.value(id));
    return all;
}

} // namespace

// of() does not filter by this list; an entity of another kind in the set would get a record as
// well.
const QList<EntityType>& CalendarChangeDays::entityKinds()
{
    static const QList<EntityType> kinds{
        EntityType::AttendanceRequest,
        EntityType::CalendarDayOffEntry,
        EntityType::CalendarRestDayEntry,
        EntityType::CalendarWorkDayEntry,
        EntityType::CalendarShiftEntry,
        EntityType::CalendarExtraWorkDayEntry,
        EntityType::OvertimeSchedule,
        EntityType::OvertimeScheduleRequest,
        EntityType::OvertimeScheduleDeletionRequest,
        EntityType::CustomActivity,
        EntityType::WorktimeCorrection,
        EntityType::Delegacy,
        EntityType::Kivrana_PavoskeDelegacy,
        EntityType::CalendarDelegacyEntry,
        EntityType::DelegacyRequest,
        EntityType::DelegacyDeletionRequest,
        // The request kinds the client exports as attendance requests.
        EntityType::DayOffRequest,
        EntityType::DayOffDeletionRequest,
        EntityType::WorktimeShiftRequest,
        EntityType::WorktimeShiftDeletionRequest,
        EntityType::CustomActivityRequest,
    };
    return kinds;
}

// Holds the same link types as datedEnds(). A type added here but not there would yield no record
// in of() for its links.
const QList<RelationType>& CalendarChangeDays::relationKinds()
{
    static const QList<RelationType> kinds{
        RelationType::UserCalendarEntriesRelation,
        RelationType::CalendarDayOffTypeRelation,
        RelationType::CalendarShiftAssignmentRelation,
        RelationType::CalendarExtraShiftAssignmentRelation,
        RelationType::AttendanceRequestApproverAdminRelation,
        RelationType::OvertimeScheduleAffectedUserRelation,
        RelationType::OvertimeScheduleOvertimeTypeRelation,
        RelationType::OvertimeScheduleIssuerAdminRelation,
        RelationType::CustomActivityCodeRelation,
        RelationType::UserCustomActivitiesRelation,
        RelationType::UserWorktimeCorrectionsRelation,
        RelationType::Kivrana_DelegacyCategoryRelation,
        RelationType::Kivrana_PavoskeDelegacyLocationsRelation,
        RelationType::Kivrana_PavoskeDelegacyOriginalDelegacyRelation,
        RelationType::DelegacyAffectedUserRelation,
        RelationType::CalendarDelegacyAssignmentRelation,
        RelationType::Zentop_CustomActivityProjectRelation,
    };
    return kinds;
}

// Gives, for each of the ids, the ids at the other end of the link type; fromFirst says that the
// given ids are on the first side. An id without links has no key. Without a change set just the
// stored links count.
QHash<int, QSet<int>> CalendarChangeDays::linkedTo(StoreEntityService& store, const DataSet* changes, RelationType type,
                                                   bool fromFirst, const QSet<int>& ids)
{
    QHash<int, QSet<int>> linked;
    QList<int> stored;
    // The store knows nothing of temporary ids, so those find their links in the change set below.
    for (const int id : ids) {
        if (id > 0)
            stored << id;
    }
    const auto* relation = db::ModelDescriptors::getLatestModelDescriptor()->relationByTypeId(int(type));
    if (relation && !stored.isEmpty()) {
        // The handle has to match the side the ids are on, as the store answers from that side.
        const auto handle = db::HandleType(fromFirst ? relation->handle1() : relation->handle2());
        const auto found =
            store.getRelationsOf(handle, stored, common::RelationQueryMethod::Current, EntityQueryMethod::Current);
        for (auto it = found.begin(); it != found.end(); ++it) {
            for (const auto& pair : it.value()) {
                if (pair.first)
                    linked[it.key()] << pair.first->getId();
            }
        }
    }
    if (!changes)
        return linked;
    // These are added to the stored links and replace none: entry 7 stored in calendar 3 and now
    // linked to calendar 4 gives both 3 and 4, so both owners are covered.
    for (const auto& link : changes->getRelations().value(type)) {
        const int from = fromFirst ? link.firstId : link.secondId;
        if (ids.contains(from))
            linked[from] << (fromFirst ? link.secondId : link.firstId);
    }
    return linked;
}

QList<CalendarChangeDays::Record> CalendarChangeDays::of(StoreEntityService& store, const DataSet& changes)
{
    QMap<QPair<Family, int>, Record> records;
    // Finds the record or creates it. The type is used just on creation, so a later link cannot
    // replace an entity's exact kind by its family's base.
    const auto recordOf = [&records](Family family, EntityType type, int id) -> Record& {
        auto found = records.find({family, id});
        if (found == records.end())
            found = records.insert({family, id}, Record{type, id, {}, {}, {}, {}});
        return found.value();
    };
    // The entities go before the links, so their exact kind and new days are in place when a link
    // names the same record.
    for (auto it = changes.getEntities().begin(); it != changes.getEntities().end(); ++it) {
        for (const auto& entity : it.value()) {
            Record& record = recordOf(familyOf(*entity), it.key(), entity->getId());
            record.type = it.key();
            addDays(record, daysOf(*entity));
        }
    }
    for (const DatedEnd& end : datedEnds()) {
        // Called for its effect: it makes sure the record exists, and its days and users follow
        // further down.
        for (const auto& link : changes.getRelations().value(end.type))
            recordOf(end.family, baseOf(end.family), end.first ? link.firstId : link.secondId);
    }

    // The ids are collected first, so that the store is asked once per family and not once per
    // record.
    QMap<Family, QSet<int>> idsByFamily;
    for (auto it = records.begin(); it != records.end(); ++it)
        idsByFamily[it.key().first] << it.key().second;
    const auto owners = ownerLinks();
    QHash<int, QSet<int>> entryCalendars;
    for (auto it = idsByFamily.begin(); it != idsByFamily.end(); ++it) {
        QList<int> stored;
        for (const int id : it.value()) {
            if (id > 0)
                stored << id;
        }
        if (it.key() != Family::Other && !stored.isEmpty()) {
            // The stored days join those of the change. If the store still holds the 3rd and the
            // set says the 5th, the record names both days, and both can be checked.
            for (const auto& entity : store.getManyById(baseOf(it.key()), stored, EntityQueryMethod::Current))
                addDays(records[{it.key(), entity->getId()}], daysOf(*entity));
        }
        if (it.key() == Family::Entry) {
            // From the entry, the second side, to its calendar. Its users wait until the
            // calendars' own links are known.
            entryCalendars = linkedTo(store, &changes, RelationType::UserCalendarEntriesRelation, false, it.value());
        } else if (owners.contains(it.key())) {
            const OwnerLink owner = owners.value(it.key());
            const auto users = linkedTo(store, &changes, owner.type, owner.recordFirst, it.value());
            for (const int id : it.value())
                records[{it.key(), id}].users = users.value(id);
        }
    }

    // One set of calendars for all entries lets users and departments be looked up together.
    QSet<int> calendars = unite(entryCalendars, idsByFamily.value(Family::Entry));
    const auto calendarUsers = linkedTo(store, &changes, RelationType::UserCalendarUserRelation, true, calendars);
    const auto calendarDepartments =
        linkedTo(store, &changes, RelationType::UserCalendarDepartmentRelation, true, calendars);
    // Entries still have no users here, so this gathers just those of the other families, whose
    // calendars are looked up the opposite way.
    QSet<int> users;
    for (const Record& record : records)
        users.unite(record.users);
    const auto userCalendars = linkedTo(store, &changes, RelationType::UserCalendarUserRelation, false, users);

    QList<Record> result;
    for (auto it = records.begin(); it != records.end(); ++it) {
        Record record = it.value();
        // Entries go from calendar to users and departments, while the others go from users to
        // calendars and keep their departments empty.
        if (it.key().first == Family::Entry) {
            record.calendars = entryCalendars.value(record.id);
            record.users = unite(calendarUsers, record.calendars);
            record.departments = unite(calendarDepartments, record.calendars);
        } else {
            record.calendars = unite(userCalendars, record.users);
        }
        // Changed and stored days were appended in separate passes, so they are not yet in order.
        std::sort(record.dates.begin(), record.dates.end());
        result << record;
    }
    return result;
}

} // namespace sarvik::backend
