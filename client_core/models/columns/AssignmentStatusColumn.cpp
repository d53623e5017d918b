/*
 * Reduces a calendar entry to one of three texts: request pending, deletion pending or assigned.
 * data() finds the concrete entry type by casting, sets two flags from the requests linked to that
 * type, and turns the flags into text at the end. Entities of other types give an empty cell.
 */
#include "models/columns/AssignmentStatusColumn.h"

#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/DelegacyDeletionRequest.h"
#include "sarvik/db/DelegacyRequest.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <algorithm>

namespace sarvik::client::core {

namespace {

using common::EntityQueryMethod;

// A null request counts as not pending. The delegacy branch relies on this, because value(0) of an
// empty list yields a null pointer.
template <typename Request>
bool isPending(const std::shared_ptr<Request>& request)
{
    return request && request->getStatus() == db::AttendanceRequestStatus::Pending;
}

template <typename Request>
bool anyPending(const QList<std::shared_ptr<Request>>& requests)
{
    // isPending needs its template argument spelled out, since any_of cannot deduce it from a bare
    // template name. An empty list gives false.
    return std::any_of(requests.begin(), requests.end(), isPending<Request>);
}

} // namespace

AssignmentStatusColumn::AssignmentStatusColumn(const QString& header, QObject* parent)
    : EntityModelColumn(header, parent)
{
}

QVariant AssignmentStatusColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole || !entity)
        return {};
    bool requestPending = false;
    bool deletionPending = false;
    if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entity)) {
        requestPending = isPending(dayOff->getDayOffRequest(EntityQueryMethod::Current));
        // Any deletion request counts here, whatever its state.
        deletionPending = !dayOff->getDayOffDeletionRequests().isEmpty();
    } else if (const auto shift = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entity)) {
        requestPending = isPending(shift->getWorktimeShiftRequest(EntityQueryMethod::Current));
        deletionPending = anyPending(shift->getWorktimeShiftDeletionRequests());
    } else if (const auto delegacyEntry = std::dynamic_pointer_cast<db::CalendarDelegacyEntry>(entity)) {
        const auto delegacy = delegacyEntry->getDelegacy(EntityQueryMethod::Current);
        // Without its delegacy the entry has no requests to judge by, so the cell stays empty
        // instead of claiming "Assigned".
        if (!delegacy)
            return {};
        // Several requests may name one delegacy: one of them speaks (no
        // defined order), and the cell never fails over it.
        requestPending = isPending(delegacy->getDelegacyRequests().value(0));
        deletionPending = anyPending(delegacy->getDelegacyDeletionRequests());
    } else if (!std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(entity)
               && !std::dynamic_pointer_cast<db::CalendarRestDayEntry>(entity)
               && !std::dynamic_pointer_cast<db::CalendarWorkDayEntry>(entity)) {
        // Extra work day, rest day and work day entries do not get here. They have no requests to
        // look up, keep both flags false and read "Assigned".
        return {};
    }
    // The request is tested first, so an entry with both flags set reads "Request pending".
    if (requestPending)
        return tr("Request pending");
    if (deletionPending)
        return tr("Deletion pending");
    return tr("Assigned");
}

// Only the display role yields a value, so a sort would have no key.
bool AssignmentStatusColumn::isSortable() const
{
    return false;
}

} // namespace sarvik::client::core
