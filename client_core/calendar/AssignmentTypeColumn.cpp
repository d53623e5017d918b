/*
 * Supplies the cell contents for a column that names the kind of assignment behind a row. The
 * entity's runtime type, found by dynamic casts, decides the text; a day off also gets an icon and
 * an overtime schedule a tooltip. Whatever has nothing to show yields an invalid QVariant, which
 * leaves the cell empty.
 */
#include "calendar/AssignmentTypeColumn.h"

#include "calendar/BasicReportsHelper.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/WorktimeShift.h"

#include <QIcon>

namespace sarvik::client::core {

namespace {

// The invalid result for a null shift lets the caller tell a missing shift from a name.
QVariant shiftName(const std::shared_ptr<db::WorktimeShift>& shift)
{
    if (!shift)
        return {};
    return common::Localizer::localize(shift->getName(), QStringLiteral("WorktimeProfile"), {});
}

} // namespace

AssignmentTypeColumn::AssignmentTypeColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent)
{
}

QVariant AssignmentTypeColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    // Casting a null entity gives null, so the icon and tooltip branches need no check of their
    // own.
    const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entity);
    const auto dayOffType = dayOff ? dayOff->getDayOffType(common::EntityQueryMethod::Current) : nullptr;
    if (role == Qt::DecorationRole) {
        if (!dayOffType)
            return {};
        // The type's icon name is the file name: "sun" would load :/images/calendar_icons/sun.png.
        return QIcon(QStringLiteral(":/images/calendar_icons/%1.png").arg(dayOffType->getIcon()));
    }
    if (role == Qt::ToolTipRole) {
        const auto schedule = std::dynamic_pointer_cast<db::OvertimeSchedule>(entity);
        // A declined schedule gets no tooltip, though its display text below stays.
        if (!schedule || common::UserCalendarHelper::isOvertimeScheduleDeclined(schedule))
            return {};
        const auto shiftEntry = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entity);
        return BasicReportsHelper::getOvertimeScheduleInfo(schedule,
                                                           shiftEntry ? shiftEntry->getWorktimeShift() : nullptr);
    }
    if (role != Qt::DisplayRole || !entity)
        return {};

    if (dayOff) {
        // A day off without a type ends here with an empty cell.
        if (!dayOffType)
            return {};
        return common::Localizer::localize(dayOffType->getName(), QStringLiteral("Calendar"), {});
    }
    if (const auto shift = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entity))
        return shiftName(shift->getWorktimeShift());
    if (const auto extra = std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(entity)) {
        const QVariant name = shiftName(extra->getWorktimeShift());
        // Checked first so that a missing shift does not leave the bare word "Extra"; a shift
        // named Night gives "Extra Night".
        return name.isValid() ? QVariant(tr("Extra %1").arg(name.toString())) : QVariant();
    }
    if (std::dynamic_pointer_cast<db::CalendarRestDayEntry>(entity))
        return tr("Restday");
    if (std::dynamic_pointer_cast<db::CalendarWorkDayEntry>(entity))
        return tr("Workday");
    if (std::dynamic_pointer_cast<db::CalendarDelegacyEntry>(entity))
        return tr("Delegacy");
    if (std::dynamic_pointer_cast<db::OvertimeSchedule>(entity))
        return tr("Scheduled overtime");
    return {};
}

bool AssignmentTypeColumn::isSortable() const
{
    return false;
}

} // namespace sarvik::client::core
