#pragma once

#include "models/EntityModelColumn.h"
#include "models/columns/AuditLogDetailTexts.h"

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class WorktimeLogEntry;
}

namespace sarvik::client::core {

// One aspect of a worktime audit-log entry: who made the change, when, which
// event it was, or a text (with a longer tool tip) for what the event touched.
class PORVANE_CLIENT_CORE_EXPORT AuditLogColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // Fixed to int: a value outside the list is valid and shows nothing.
    enum ColumnType : int { Responsible = 0, Timestamp = 1, Event = 2, Value = 3 };

    // The service looks up, by id, the entities that entries refer to.
    AuditLogColumn(const QString& header, ColumnType columnType, std::shared_ptr<common::IEntityService> entityService,
                   QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

private:
    struct Related;

    Related fetchRelated(const db::WorktimeLogEntry& entry) const;
    QVariant responsibleText(const db::WorktimeLogEntry& entry) const;
    QVariant valueText(const db::WorktimeLogEntry& entry, const Related& related) const;
    QVariant valueToolTip(const db::WorktimeLogEntry& entry, const Related& related) const;
    QVariant delegacyText(const Related& related) const;
    QVariant correctionText(const db::WorktimeLogEntry& entry, const Related& related) const;
    QVariant correctionToolTip(const db::WorktimeLogEntry& entry, const Related& related) const;
    QVariant customActivityRequestText(const Related& related) const;
    QVariant customActivityRequestSummary(const Related& related) const;
    QVariant customActivityDecisionToolTip(const db::WorktimeLogEntry& entry, const Related& related) const;
    QVariant conversionText(const Related& related) const;
    QVariant conversionToolTip(const Related& related) const;

    QString getCustomActivityValue(const std::shared_ptr<db::CustomActivity>& activity, bool tooltip) const;
    QString getDelegacyTooltip(const std::shared_ptr<db::CalendarDelegacyEntry>& entry,
                               const std::shared_ptr<db::AttendanceRequest>& request) const;
    QString getOvertimeScheduleValue(const std::shared_ptr<db::OvertimeSchedule>& schedule, bool tooltip) const;
    QString getWorktimeCorrectionValue(const std::shared_ptr<db::WorktimeCorrection>& correction, int userCalendarId,
                                       bool tooltip) const;

    ColumnType columnType;
    std::shared_ptr<common::IEntityService> entityService;
    AuditLogDetailTexts texts;
};

} // namespace sarvik::client::core
