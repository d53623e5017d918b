#pragma once

#include "sarvik/common/dto/WorktimeReportParamsBase.h"

#include "vexa_common_export.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>

#include <memory>
#include <optional>
#include <tuple>

namespace sarvik::db {
class AutomatedReportRule;
class CheckedItemArray;
class SavedFilter;
class SavedFilterFilter;
class SavedFilterFilter_DateSelection;
class WorktimeColumnArray;
class User;
enum class WorktimeProblems : int;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// Report parameters with their behaviour. A saved filter keeps them in its
// report parts: the general part (type, levels, counts, day-off choices),
// the date selection (fixed dates, or a relative period counted anew each
// time it is read), the user selection (users, or departments whose members
// over the period are the users) and the report columns.
struct VEXA_COMMON_EXPORT WorktimeReportParams : WorktimeReportParamsBase
{
    // The problems a report can be narrowed to, lowest value first: every
    // problem a day can have except "No problems" and a pending request,
    // which are states of the day rather than violations.
    static QList<db::WorktimeProblems> getViolationFilterProblems();

    // Writes the parameters into the filter's report parts, making the
    // filter when it is empty; the filter's other parts stay.
    void toFilter(std::optional<db::SavedFilterFilter>& filter) const;
    // The workdays mask makes the report columns; a relative period is seen
    // from the reference, now when it is null.
    static WorktimeReportParams fromFilter(const db::SavedFilterFilter& filter,
                                           const std::shared_ptr<IEntityService>& service, int workdays,
                                           const QDateTime& reference);
    // Empty parameters for a filter without settings.
    static WorktimeReportParams fromSavedFilter(const std::shared_ptr<db::SavedFilter>& filter,
                                                const std::shared_ptr<IEntityService>& service, int workdays,
                                                const QDateTime& reference);
    // The parameters of the rule's first saved report.
    static WorktimeReportParams fromReportRule(const std::shared_ptr<db::AutomatedReportRule>& rule,
                                               const std::shared_ptr<IEntityService>& service, int workdays,
                                               const QDateTime& reference);
    // The parts of a saved filter the parameters make: the period with all
    // five fields; whether any column or violation choice is made (without
    // one a filter has no report-column part); columns and plain values as
    // stored arrays.
    db::SavedFilterFilter_DateSelection toDateSelection() const;
    bool hasColumnChoice() const;
    static db::WorktimeColumnArray toColumnArray(const QList<ReportColumn>& columns);
    static db::CheckedItemArray toAuxItems(const QList<int>& values);
    // The users of userIds_ the service knows, by id.
    QList<std::shared_ptr<db::User>> getUsersOrderedById(const std::shared_ptr<IEntityService>& service) const;
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::WorktimeReportParams)
