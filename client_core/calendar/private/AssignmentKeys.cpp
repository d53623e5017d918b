/*
 * Turns the string key of a chosen menu action into work items, one EntryData per user and date.
 * entries() recognises the action and its numbers from the key text, asks the custom handlers only
 * when no built-in key fits, and copies the result onto each selected day. The static helpers need
 * no selection and work from a single entry or key. The key layout has to stay in step with
 * AssignmentMenus, which writes most of these keys.
 */
#include "calendar/private/AssignmentKeys.h"

#include "CoreLogging.h"
#include "calendar/AssignmentHandler.h"

namespace sarvik::client {

namespace {

using Type = db::EntityType;
using M = AssignmentManager;

} // namespace

QList<AssignmentKeys::EntryData> AssignmentKeys::entries(const QString& data,
                                                         const AssignmentManager::UserDateMap& selection) const
{
    EntryData numbers;
    // Reads all that follows the prefix as one number: a shift prefix followed by 12 gives 12, and
    // text that is not a number gives 0.
    const auto rest = [&](const QString& prefix) { return data.mid(prefix.size()).toInt(); };
    static const QMap<QString, int> fixed{
        {M::REST_DAY_KEY, M::RestDay},
        {M::WORKDAY_KEY, M::WorkDay},
        {M::SCHEDULE_OVERTIME_KEY, M::ScheduleOvertime},
        {M::RESET_KEY, M::Reset},
        {M::RESET_DAYOFFS_KEY, M::ResetDayOffs},
        {M::RESET_SHIFTS_KEY, M::ResetShifts},
        {M::RESET_OVERTIME_KEY, M::ResetOvertime},
        {M::REPEAT_KEY, M::Repeat},
        {M::BAGCHECK_FAIL_DISMISS_KEY, M::BagcheckFailDismiss},
        {M::RESET_BAGCHECK_FAIL_DISMISS_KEY, M::ResetBagcheckFailDismiss},
    };
    // The first matching prefix wins, so a new prefix that begins with an existing one must be
    // tested before it.
    if (data.startsWith(M::DAYOFF_MENU_PREFIX)) {
        const QStringList numbered = parts(data, M::DAYOFF_MENU_PREFIX);
        numbers.dataType = M::DayOff;
        numbers.dayOffTypeId = partAt(numbered, 0);
        numbers.accountedTime = partAt(numbered, 1);
    } else if (data.startsWith(M::DAYOFF_WITHSHIFT_MENU_PREFIX)) {
        const QStringList numbered = parts(data, M::DAYOFF_WITHSHIFT_MENU_PREFIX);
        numbers.dataType = M::DayOffWithShift;
        numbers.dayOffTypeId = partAt(numbered, 0);
        numbers.shiftId = partAt(numbered, 1);
    } else if (data.startsWith(M::SHIFT_MENU_PREFIX)) {
        numbers.dataType = M::Shift;
        numbers.shiftId = rest(M::SHIFT_MENU_PREFIX);
    } else if (data.startsWith(M::EXTRA_SHIFT_MENU_PREFIX)) {
        numbers.dataType = M::ExtraShift;
        numbers.shiftId = rest(M::EXTRA_SHIFT_MENU_PREFIX);
    } else if (data.startsWith(M::FIX_DAY_PREFIX)) {
        numbers.dataType = M::FixDay;
        numbers.shiftId = rest(M::FIX_DAY_PREFIX);
    } else if (data.startsWith(M::FIX_ARRIVAL_LEAVE_PREFIX)) {
        numbers.dataType = M::FixArrivalLeave;
        numbers.shiftId = rest(M::FIX_ARRIVAL_LEAVE_PREFIX);
    } else if (fixed.contains(data)) {
        numbers.dataType = fixed.value(data);
    } else {
        // Reached only when no prefix and no fixed key matched, so a handler cannot redefine a
        // built-in key.
        numbers.dataType = handlerDataType(data);
    }
    QList<EntryData> out;
    for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
        for (const QDate& date : it.value()) {
            EntryData entry = numbers;
            entry.user = it.key();
            entry.date = date;
            out << entry;
        }
    }
    return out;
}

int AssignmentKeys::handlerDataType(const QString& data) const
{
    int type = M::NoType;
    for (AssignmentHandler* handler : services.handlers) {
        const int answer = handler->dataTypeForKey(data);
        if (answer == M::NoType)
            continue;
        // Handlers that agree cause no warning. If one answers 101 and a later one 102, the
        // conflict is logged and 102 is returned.
        if (type != M::NoType && answer != type)
            qCWarning(lcPorvaneCore) << "More than one handler set a data key. Using the last one:" << answer;
        type = answer;
    }
    return type;
}

QMap<db::EntityType, int> AssignmentKeys::entryMap(const EntryData& entry)
{
    switch (entry.dataType) {
    case M::DayOff:
    case M::DayOffWithShift:
        return {{Type::CalendarDayOffEntry, entry.dayOffTypeId}};
    case M::Shift:
        return {{Type::CalendarShiftEntry, entry.shiftId}};
    case M::ExtraShift:
        // An extra shift stands for two calendar entries on the same day: the extra work day with
        // its shift, and a rest day, which has no object and so carries 0.
        return {{Type::CalendarExtraWorkDayEntry, entry.shiftId}, {Type::CalendarRestDayEntry, 0}};
    case M::RestDay:
        return {{Type::CalendarRestDayEntry, 0}};
    case M::WorkDay:
        return {{Type::CalendarWorkDayEntry, 0}};
    default:
        return {};
    }
}

std::optional<db::EntityType> AssignmentKeys::collidingType(const QString& data)
{
    if (data.startsWith(M::DAYOFF_MENU_PREFIX) || data.startsWith(M::DAYOFF_WITHSHIFT_MENU_PREFIX))
        return Type::CalendarDayOffEntry;
    if (data.startsWith(M::SHIFT_MENU_PREFIX))
        return Type::CalendarShiftEntry;
    if (data.startsWith(M::EXTRA_SHIFT_MENU_PREFIX))
        return Type::CalendarExtraWorkDayEntry;
    if (data == M::REST_DAY_KEY)
        return Type::CalendarRestDayEntry;
    if (data == M::WORKDAY_KEY)
        return Type::CalendarWorkDayEntry;
    // Resets, overtime, fixing and repeat settle no collision of their own.
    return std::nullopt;
}

QStringList AssignmentKeys::parts(QString data, const QString& prefix)
{
    // The copy taken by value is edited in place. With the prefix gone, "_5_480" splits into "5"
    // and "480"; skipping empty parts drops the one before the leading underscore.
    return data.remove(prefix).split(QLatin1Char('_'), Qt::SkipEmptyParts);
}

int AssignmentKeys::partAt(const QStringList& parts, int index)
{
    // A number absent from the key reads as 0 instead of failing.
    return index < parts.size() ? parts.at(index).toInt() : 0;
}

} // namespace sarvik::client
