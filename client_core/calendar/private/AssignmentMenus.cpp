/*
 * Builds the context menu from facts gathered beforehand in operation.info, plus a walk over the
 * selected days for the shift and day-off submenus. popupMenu() runs its access and state checks
 * first and returns early with a message when one fails, then adds section after section. Every
 * choice stores a string key in its action's data, and AssignmentKeys later parses the built-in
 * ones back into entries. What cannot be chosen is mostly shown as a disabled line with the
 * reason, so the user sees why. The menus are created with services.parentWidget as their parent.
 */
#include "calendar/private/AssignmentMenus.h"

#include "calendar/AssignmentHandler.h"
#include "calendar/BasicReportsHelper.h"
#include "calendar/CalendarHelper.h"
#include "calendar/IAssignmentDataProvider.h"
#include "calendar/private/AssignmentOperation.h"
#include "calendar/private/UserDayEntries.h"
#include "entitymanager/EntityManager.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/CalendarIcon.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QIcon>
#include <QMenu>

#include <algorithm>

namespace sarvik::client {

namespace {

using Type = db::EntityType;
using M = AssignmentManager;

// The key in the action's data is what ties a click to its operation; the text is only for
// display.
QAction* addKeyed(QMenu* menu, const QString& text, const QString& key)
{
    QAction* action = menu->addAction(text);
    action->setData(key);
    return action;
}

} // namespace

// The line is disabled and carries no key, so it can be read but not chosen.
void AssignmentMenus::displayProblem(QMenu* menu, const QString& text)
{
    menu->addAction(text)->setEnabled(false);
}

// The shift and day-off submenus read operation.selection, while the info block and the handlers
// get the selection argument, so both must describe the same days.
QMenu* AssignmentMenus::popupMenu(const M::UserDateMap& selection, M::AssignmentElements elements)
{
    const M::OperationInfo& info = operation.info;
    auto* menu = new QMenu(services.parentWidget);
    const auto element = [elements](int bit) { return M::mask(elements, bit); };
    // Stops only when both kinds of read access are missing. A single cell then gets an empty
    // menu, a larger selection an explanation.
    if (info.missingCalendarReadAccess && info.missingActivityReadAccess) {
        if (!info.isSingleCell)
            displayProblem(menu, AssignmentManager::tr("The selection contains one or more days without read access"));
        return menu;
    }
    // The info block comes before the checks for deleted users, write access and locked days, so
    // current assignments stay visible where nothing can be changed. The two emptiness tests
    // protect firstKey() and first(), which need a non-empty container.
    if (element(M::AssignmentInfoElement) && info.isSingleCell && !info.missingCalendarReadAccess
        && !selection.isEmpty() && !selection.first().isEmpty()) {
        addKeyed(menu, AssignmentManager::tr("Current assignments"), M::NOOP);
        assignmentInfoMenu(menu, selection.firstKey(), selection.first().first());
        // A caller that asked for the info alone gets no separator and none of the later messages.
        if (elements == M::AssignmentInfoElement)
            return menu;
        menu->addSeparator();
    }
    if (info.hasDeletedUsers) {
        displayProblem(menu, AssignmentManager::tr("The selection contains one or more deleted users"));
        return menu;
    }
    // With only one of the two write accesses missing the menu is still built, and each section
    // below tests the access it needs.
    if (info.missingCalendarWriteAccess && info.missingActivityWriteAccess) {
        displayProblem(menu, AssignmentManager::tr("The selection contains one or more days without write access"));
        return menu;
    }
    if (info.hasLockedDays) {
        displayProblem(
            menu,
            AssignmentManager::tr("Unable to assign calendar entries, because the selection includes locked days."));
        return menu;
    }
    // Covers calendar entries only; overtime, random checks and fixing test their own flags.
    const bool write = !info.missingCalendarWriteAccess;
    if (element(M::DayOffElement) && write)
        menu->addMenu(dayOffMenu(M::DAYOFF_MENU_PREFIX));
    if (element(M::ShiftElement) && write)
        menu->addMenu(shiftMenu(AssignmentManager::tr("Shifts"), M::SHIFT_MENU_PREFIX, false, std::nullopt));
    if (element(M::ExtraShiftElement) && extraShiftsAllowed() && write)
        menu->addMenu(
            shiftMenu(AssignmentManager::tr("Extra shifts"), M::EXTRA_SHIFT_MENU_PREFIX, false, std::nullopt));
    if (element(M::RestDayElement) && info.canAssignRestDay && write)
        addKeyed(menu, AssignmentManager::tr("Rest day"), M::REST_DAY_KEY);
    // QMenu collapses neighbouring separators by default, so a section that adds nothing leaves no
    // double line.
    menu->addSeparator();
    // Overtime is offered only while the whole selection shares one profile, both for scheduling
    // and for resetting.
    const bool overtime = element(M::OvertimeElement) && !info.missingOvertimeWriteAccess && !info.hasMultipleProfiles;
    if (overtime && info.overtimeSchedulingEnabled)
        addKeyed(menu, AssignmentManager::tr("Schedule overtime"), M::SCHEDULE_OVERTIME_KEY);
    if (overtime && info.hasOvertimeSchedules)
        addKeyed(menu, AssignmentManager::tr("Reset overtime"), M::RESET_OVERTIME_KEY);
    const bool randomCheck = element(M::BagcheckFailElement) && !info.missingActivityWriteAccess;
    // Dismissing and resetting the dismissal exclude each other: once the selection has a
    // dismissal, only the reset below is offered.
    if (randomCheck && info.hasFailedRandomCheck && !info.hasRandomCheckDismissal)
        addKeyed(menu, AssignmentManager::tr("Dismiss failed random checking"), M::BAGCHECK_FAIL_DISMISS_KEY);
    if (randomCheck && info.hasRandomCheckDismissal)
        addKeyed(menu, AssignmentManager::tr("Reset random checking dismiss"), M::RESET_BAGCHECK_FAIL_DISMISS_KEY);
    menu->addSeparator();
    // Fixing depends on activity write access, not on calendar write access. Its two prefixes also
    // make commonShifts() filter the shifts more strictly.
    if (element(M::FixDayElement) && !info.missingActivityWriteAccess) {
        menu->addMenu(shiftMenu(AssignmentManager::tr("Fix day as ..."), M::FIX_DAY_PREFIX, false, std::nullopt));
        menu->addMenu(shiftMenu(AssignmentManager::tr("Fix arrival and leave as ..."), M::FIX_ARRIVAL_LEAVE_PREFIX,
                                false, std::nullopt));
    }
    menu->addSeparator();
    // Handlers add to the menu directly and check access themselves through the context they are
    // given. AssignmentKeys asks the same handlers for the data type of keys it does not know.
    for (AssignmentHandler* handler : services.handlers)
        handler->addMenuEntries(menu, selection, elements, services.authContext);
    if (!services.handlers.isEmpty())
        menu->addSeparator();
    // Pending requests are enough to offer the reset, even on days without any entry.
    if (element(M::ResetElement) && write
        && (info.hasEntries || info.hasPendingDayOffRequests || info.hasPendingShiftRequests))
        addKeyed(menu, AssignmentManager::tr("Reset"), M::RESET_KEY);
    if (element(M::ResetDayOffsElement) && write && info.hasResettableDayOffs)
        addKeyed(menu, AssignmentManager::tr("Reset day-offs"), M::RESET_DAYOFFS_KEY);
    if (element(M::ResetShiftsElement) && write && (info.hasActiveShifts || info.hasExtraShifts))
        addKeyed(menu, AssignmentManager::tr("Reset shifts"), M::RESET_SHIFTS_KEY);
    if (element(M::WorkDayElement) && write && info.canAssignWorkDay)
        addKeyed(menu, AssignmentManager::tr("Work day"), M::WORKDAY_KEY);
    if (element(M::RepeatElement) && info.canRepeat && write)
        addKeyed(menu, AssignmentManager::tr("Repeat"), M::REPEAT_KEY);
    // Copying only reads the selected days, so it asks for read access and a single user, not for
    // write access.
    if (element(M::CopyElement) && info.isSingleUser && !info.missingCalendarReadAccess)
        addKeyed(menu, AssignmentManager::tr("Copy to users"), M::COPY_KEY);
    return menu;
}

// Appends to the given menu, or to a new one when menu is null. Without a data provider the menu
// is returned as it came.
QMenu* AssignmentMenus::assignmentInfoMenu(QMenu* menu, const std::shared_ptr<db::User>& user, const QDate& date)
{
    if (!menu)
        menu = new QMenu(AssignmentManager::tr("Current assignments:"), services.parentWidget);
    if (!services.dataProvider)
        return menu;
    for (const auto& entry : services.dataProvider->getEntryList(user, date)) {
        QAction* action = menu->addAction(entry.first);
        action->setEnabled(false);
        if (!entry.second.isNull())
            action->setIcon(entry.second);
    }
    return menu;
}

bool AssignmentMenus::extraShiftsAllowed() const
{
    // While the handling method is unset, extra shifts count as not allowed.
    if (!operation.restDayHandlingMethod)
        return false;
    const int method = int(*operation.restDayHandlingMethod);
    return method == 2 || method == 3;
}

// Works in two passes: the first makes sure that every selected day has a profile and that it is
// the same one, the second intersects the shifts available on each day. An empty selection returns
// an empty list with no problem set, so callers cannot take an empty list alone as an error.
QList<std::shared_ptr<db::WorktimeShift>> AssignmentMenus::commonShifts(const QString& prefix, QString& problem) const
{
    const auto& selection = operation.selection;
    int profileId = 0;
    bool firstProfile = true;
    // The breaks below leave only the inner loop; the test of problem in this condition ends the
    // outer one. The second pass works the same way.
    for (auto it = selection.cbegin(); it != selection.cend() && problem.isEmpty(); ++it) {
        for (const QDate& date : it.value()) {
            const auto profile = common::WorktimeHelper::getWorktimeProfileRelationOnDate(it.key(), date).first;
            if (!profile) {
                problem = AssignmentManager::tr("Some of the users have no profile in the selection");
                break;
            }
            // The flag marks the first day, so no profile id has to serve as a "not set yet"
            // value.
            if (!firstProfile && profile->getId() != profileId) {
                problem = AssignmentManager::tr("Some users have different profiles in the selection");
                break;
            }
            firstProfile = false;
            profileId = profile->getId();
        }
    }
    QList<std::shared_ptr<db::WorktimeShift>> common;
    if (!problem.isEmpty())
        return common;
    const bool fixMode = prefix == M::FIX_DAY_PREFIX || prefix == M::FIX_ARRIVAL_LEAVE_PREFIX;
    // Loaded once before the loop, because the same two lists are passed to the lookups of every
    // day.
    const auto exceptions = services.entityManager->getAll<db::CalendarException>();
    const auto holidays = services.entityManager->getAll<db::RecurringHoliday>();
    bool first = true;
    for (auto it = selection.cbegin(); it != selection.cend() && problem.isEmpty(); ++it) {
        for (const QDate& date : it.value()) {
            auto day = common::WorktimeHelper::getAvailableWorktimeShiftsOnDate(it.key(), date, exceptions, holidays);
            if (fixMode) {
                // When fixing, a shift stays only if it yields a worktimeline on this date.
                day.erase(std::remove_if(day.begin(), day.end(),
                                         [&](const auto& shift) {
                                             return !common::WorktimeHelper::getWorktimeline(shift, 0, date, exceptions,
                                                                                             holidays);
                                         }),
                          day.end());
            }
            // The first day seeds the list and each later day can only shrink it: A, B, C followed
            // by B, C, D leaves B, C, and a further day with only A leaves nothing and sets the
            // problem. Shifts are compared as shared pointers, so one counts as common only if
            // both days return the same object.
            if (first)
                common = day;
            else
                common.erase(std::remove_if(common.begin(), common.end(),
                                            [&](const auto& shift) { return !day.contains(shift); }),
                             common.end());
            first = false;
            if (common.isEmpty()) {
                problem = AssignmentManager::tr("There is no valid shift option for the current selection");
                break;
            }
        }
    }
    return common;
}

// Always returns a menu, holding either one line per common shift or a single disabled line with
// the problem. The prefix decides which shifts are offered and how their keys begin.
QMenu* AssignmentMenus::shiftMenu(const QString& title, const QString& prefix, bool isDayOffMenu,
                                  std::optional<common::CalendarIcon> icon)
{
    auto* menu = new QMenu(title, services.parentWidget);
    QString problem;
    QList<std::shared_ptr<db::WorktimeShift>> common = commonShifts(prefix, problem);
    if (problem.isEmpty()) {
        // The day-off prefix is searched for with contains() because dayOffTypeMenu() passes it
        // with the type id already appended, so an equality test would not match.
        const bool allowed = prefix == M::SHIFT_MENU_PREFIX || prefix == M::FIX_ARRIVAL_LEAVE_PREFIX
            || prefix == M::FIX_DAY_PREFIX || (prefix == M::EXTRA_SHIFT_MENU_PREFIX && extraShiftsAllowed())
            || prefix.contains(M::DAYOFF_WITHSHIFT_MENU_PREFIX);
        // Extra shifts and fixing keep their menu even when one shift is left. For the other
        // prefixes, a lone shift that can be assigned automatically is replaced by a message,
        // unless the selection has a rest day.
        const bool fixOrExtra = prefix == M::EXTRA_SHIFT_MENU_PREFIX || prefix == M::FIX_DAY_PREFIX
            || prefix == M::FIX_ARRIVAL_LEAVE_PREFIX;
        if (!allowed)
            problem = AssignmentManager::tr("There is no valid shift option for the current selection");
        else if (!fixOrExtra && common.size() == 1 && common.first()->getCanBeAssignedAutomatically()
                 && !operation.info.hasRestDay)
            problem = AssignmentManager::tr("There is only one shift for this day");
    }
    if (!problem.isEmpty()) {
        displayProblem(menu, problem);
        return menu;
    }
    // Shifts with the same order value keep the sequence in which the first day listed them.
    std::stable_sort(common.begin(), common.end(),
                     [](const auto& a, const auto& b) { return a->getOrder() < b->getOrder(); });
    for (const auto& shift : common) {
        // Only the day-off variant shows a time, the one the shift accounts for by default when
        // taken as a day-off.
        const QString time = isDayOffMenu
            ? QStringLiteral("(%1)").arg(BasicReportsHelper::minutesToTime(shift->getDayOffDefaultTime())
                                             .toString(common::DateTimeFormats::defaultTimeFormat))
            : QString();
        // The shift id follows the prefix directly, so a prefix that needs a separator must end
        // with one.
        QAction* action =
            addKeyed(menu,
                     QStringLiteral("%1 %2").arg(
                         common::Localizer::localize(shift->getName(), QStringLiteral("WorktimeProfile")), time),
                     QStringLiteral("%1%2").arg(prefix).arg(shift->getId()));
        if (icon)
            action->setIcon(QIcon(icon->toString()));
    }
    return menu;
}

// Walks the selection once to find a reference profile and whether at least one day is a work day,
// then shows either the first problem that applies or one item per day-off type.
QMenu* AssignmentMenus::dayOffMenu(const QString& prefix)
{
    auto* menu = new QMenu(AssignmentManager::tr("Day-off"), services.parentWidget);
    std::shared_ptr<db::WorktimeProfile> reference;
    bool referenceFixed = false;
    bool selectionHasWorkDay = false;
    const int workdayMask = services.settingsCache->getValue(db::SettingsDataKey::WorkingDays).toInt();
    const auto& selection = operation.selection;
    for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
        for (const QDate& date : it.value()) {
            // The reference is the first profile found. Once a different one turns up the lookup
            // stops, but the loop goes on because the work day test needs the remaining days.
            if (!referenceFixed) {
                const auto profile = common::WorktimeHelper::getWorktimeProfileOnDate(it.key(), date);
                if (!reference)
                    reference = profile;
                else if (profile && profile != reference)
                    referenceFixed = true;
            }
            const bool restByProfile =
                common::WorktimeHelper::isRestDayByProfile(date, it.key(), workdayMask, services.entityManager);
            bool hasWorkOrShift = false, hasRestDayEntry = false, hasExtraWorkDay = false;
            for (const auto& entry : common::UserCalendarHelper::getCalendarEntries(it.key(), date, true)) {
                hasWorkOrShift |= UserDayEntries::isOfType(entry, Type::CalendarWorkDayEntry)
                    || UserDayEntries::isOfType(entry, Type::CalendarShiftEntry);
                hasRestDayEntry |= UserDayEntries::isOfType(entry, Type::CalendarRestDayEntry);
                hasExtraWorkDay |= UserDayEntries::isOfType(entry, Type::CalendarExtraWorkDayEntry);
            }
            // A rest day by profile counts as a work day if it has a work day or shift entry; any
            // other day counts unless it has a rest day entry. A day with an extra work day entry
            // never counts. One counted day is enough for the whole selection.
            selectionHasWorkDay |=
                !hasExtraWorkDay && ((restByProfile && hasWorkOrShift) || (!restByProfile && !hasRestDayEntry));
        }
    }
    // Only the first matching problem is shown, so the order of these tests sets their priority.
    // An empty selection without other problems ends at the missing reference.
    const M::OperationInfo& info = operation.info;
    if (info.hasDayWithoutProfile)
        displayProblem(menu, AssignmentManager::tr("The selection has missing profile assignments."));
    else if (info.spansMultipleYears)
        displayProblem(menu, AssignmentManager::tr("The selection has multiple years."));
    else if (info.hasMixedHourlyAbsenceAccounting)
        displayProblem(
            menu,
            AssignmentManager::tr("Some of the users have profiles with inconsistent day off accounting settings"));
    else if (!reference)
        displayProblem(menu, AssignmentManager::tr("No day-off types available"));
    else {
        const auto types = CalendarHelper::getDayOffTypeOrdered(services.entityManager);
        for (const auto& type : types) {
            // With hourly absence accounting a paid type opens a submenu to choose the time.
            // Unpaid types, and all types under other profiles, become a single action with the
            // profile's default time.
            if (reference->getHourlyAbsenceAccounting() && !type->getIsUnpaid())
                menu->addMenu(dayOffTypeMenu(type, M::DAYOFF_MENU_PREFIX, selectionHasWorkDay));
            else
                menu->addAction(dayOffTypeAction(type, reference, prefix, selectionHasWorkDay));
        }
        if (types.isEmpty())
            displayProblem(menu, AssignmentManager::tr("No day-off types available"));
    }
    return menu;
}

// Writes the profile's default time into the key as the accounted time: type 5 with a default of
// 480 ends in "_5_480", which AssignmentKeys reads as dayOffTypeId 5 and accountedTime 480.
QAction* AssignmentMenus::dayOffTypeAction(const std::shared_ptr<db::DayOffType>& type,
                                           const std::shared_ptr<db::WorktimeProfile>& profile, const QString& prefix,
                                           bool selectionHasWorkDay)
{
    QString text = common::Localizer::localize(type->getName(), QStringLiteral("Calendar"));
    // A type is blocked only when no selected day is a work day and the type is not meant for rest
    // days. It stays in the menu, disabled, with the reason in its text.
    const bool blocked = !selectionHasWorkDay && !type->getIsAvailableOnRestDays();
    if (blocked)
        text = QStringLiteral("%1 (%2)").arg(text, AssignmentManager::tr("Not available on rest days"));
    auto* action = new QAction(QIcon(common::CalendarIcon(type, false).toString()), text, services.parentWidget);
    action->setEnabled(!blocked);
    action->setData(QStringLiteral("%1_%2_%3").arg(prefix).arg(type->getId()).arg(profile->getDayOffDefaultTime()));
    return action;
}

// Offers one day-off type with several ways to account for its time. The first three kinds share
// one key layout and differ in the last part; the shift based ones use a prefix of their own.
QMenu* AssignmentMenus::dayOffTypeMenu(const std::shared_ptr<db::DayOffType>& type, const QString& prefix,
                                       bool selectionHasWorkDay)
{
    const QIcon icon(common::CalendarIcon(type, false).toString());
    auto* menu =
        new QMenu(common::Localizer::localize(type->getName(), QStringLiteral("Calendar")), services.parentWidget);
    menu->setIcon(icon);
    const auto key = [&](const QString& time) {
        return QStringLiteral("%1_%2_%3").arg(prefix).arg(type->getId()).arg(time);
    };
    // The -1 takes the place of the minutes and arrives in the entry as accountedTime -1.
    addKeyed(menu, AssignmentManager::tr("Default time"), key(QStringLiteral("-1")))->setIcon(icon);
    QMenu* times = menu->addMenu(AssignmentManager::tr("Account for time"));
    // Gives nine choices, from 240 to 720 minutes in steps of an hour, both ends included.
    for (int minutes = 240; minutes <= 720; minutes += 60) {
        const QString time =
            BasicReportsHelper::minutesToTime(minutes).toString(common::DateTimeFormats::defaultTimeFormat);
        addKeyed(times, AssignmentManager::tr("Time: (%1)").arg(time), key(QString::number(minutes)))->setIcon(icon);
    }
    // This key ends in a marker constant where the others have a number of minutes.
    addKeyed(times, AssignmentManager::tr("Custom time"), key(M::CUSTOM_ACCOUNTED_TIME_KEY))->setIcon(icon);
    // The trailing underscore separates the type id from the shift id that shiftMenu() appends:
    // type 5 and shift 12 end in "_5_12". Without it the two numbers would run together as 512.
    menu->addMenu(shiftMenu(AssignmentManager::tr("Shift based time"),
                            QStringLiteral("%1_%2_").arg(M::DAYOFF_WITHSHIFT_MENU_PREFIX).arg(type->getId()), true,
                            common::CalendarIcon(type, false)));
    // The same rule as in dayOffTypeAction(), applied to the whole submenu, so none of its time
    // choices can be reached.
    if (!selectionHasWorkDay && !type->getIsAvailableOnRestDays()) {
        menu->setTitle(
            QStringLiteral("%1 (%2)").arg(menu->title(), AssignmentManager::tr("Not available on rest days")));
        menu->setEnabled(false);
    }
    return menu;
}

} // namespace sarvik::client
