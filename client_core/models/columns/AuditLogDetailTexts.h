#pragma once

#include "porvane_client_core_export.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class AttendanceRequest;
class CalendarDelegacyEntry;
class CustomActivity;
class Delegacy;
class OvertimeSchedule;
class WorktimeCorrection;
} // namespace sarvik::db

namespace sarvik::client::core {

// The texts of the worktime audit log for one related entity: a short form
// for a cell and a long form, over several lines, for its tool tip. They are
// the audit-log column's texts and translate in its context.
class PORVANE_CLIENT_CORE_EXPORT AuditLogDetailTexts
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::core::AuditLogColumn)

public:
    // The service fetches the overtime types and user calendars that
    // worktime-acceptance corrections name; it may be empty.
    explicit AuditLogDetailTexts(std::shared_ptr<common::IEntityService> entityService);

    QString getCustomActivityValue(const std::shared_ptr<db::CustomActivity>& activity, bool tooltip) const;
    QString getDelegacyTooltip(const std::shared_ptr<db::CalendarDelegacyEntry>& entry,
                               const std::shared_ptr<db::AttendanceRequest>& request) const;
    QString getOvertimeScheduleValue(const std::shared_ptr<db::OvertimeSchedule>& schedule, bool tooltip) const;
    // The correction must exist.
    QString getWorktimeCorrectionValue(const std::shared_ptr<db::WorktimeCorrection>& correction, int userCalendarId,
                                       bool tooltip) const;

    // The delegacy a log entry is about: a request's (a deletion request's
    // own taking precedence), else the calendar entry's.
    static std::shared_ptr<db::Delegacy> delegacyOf(const std::shared_ptr<db::CalendarDelegacyEntry>& entry,
                                                    const std::shared_ptr<db::AttendanceRequest>& request);

private:
    QString acceptedWorktimeText(const std::shared_ptr<db::WorktimeCorrection>& correction, int userCalendarId) const;

    std::shared_ptr<common::IEntityService> entityService;
};

} // namespace sarvik::client::core
