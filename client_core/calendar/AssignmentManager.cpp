#include "calendar/AssignmentManager.h"

#include "CoreLogging.h"
#include "calendar/AssignmentHandler.h"
#include "calendar/CalendarHelper.h"
#include "calendar/IAssignmentDataProvider.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "calendar/BasicReportsHelper.h"
#include "session/IAuthContext.h"
#include "session/IClientHookRegistry.h"
#include "session/ISettingsCache.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"

#include "sarvik/common/CalendarIcon.h"
#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/common/ui/ICalendarEntryCollisionDialog.h"
#include "sarvik/common/ui/ICopyEntriesDialog.h"
#include "sarvik/common/ui/IGetCustomTimeDialog.h"
#include "sarvik/common/ui/IOvertimeSchedulingDialog.h"
#include "sarvik/common/ui/IRepeatEntriesDialog.h"
#include "sarvik/common/ui/ITakeDayOffDialog.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/AttendanceRequest.h"
#include "sarvik/db/AttendanceRequestApproverAdminRelation.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDayOffTypeRelation.h"
#include "sarvik/db/CalendarDelegacyAssignmentRelation.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarExtraShiftAssignmentRelation.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftAssignmentRelation.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/CustomActivityCodeRelation.h"
#include "sarvik/db/CustomActivityKind.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/DelegacyAffectedUserRelation.h"
#include "sarvik/db/DelegacyDeletionRequest.h"
#include "sarvik/db/DelegacyRequest.h"
#include "sarvik/db/Kivrana_DelegacyCategoryRelation.h"
#include "sarvik/db/Kivrana_PavoskeDelegacy.h"
#include "sarvik/db/Kivrana_PavoskeDelegacyLocationsRelation.h"
#include "sarvik/db/Kivrana_PavoskeDelegacyOriginalDelegacyRelation.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/OvertimeScheduleAffectedUserRelation.h"
#include "sarvik/db/OvertimeScheduleDeletionRequest.h"
#include "sarvik/db/OvertimeScheduleIssuerAdminRelation.h"
#include "sarvik/db/OvertimeScheduleOvertimeTypeRelation.h"
#include "sarvik/db/OvertimeScheduleRequest.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCustomActivitiesRelation.h"
#include "sarvik/db/UserWorktimeCorrectionsRelation.h"
#include "sarvik/db/WorkTimeline.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeCorrectionKind.h"
#include "sarvik/db/WorktimeReportLevel.h"
#include "sarvik/db/WorktimeProblems.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"
#include "sarvik/db/Zentop_CustomActivityProjectRelation.h"

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QIcon>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

using Type = db::EntityType;
using Status = db::AttendanceRequestStatus;

// Calendar entries of the day, in the calendar's order.
AssignmentManager::EntryList entriesOn(const std::shared_ptr<db::UserCalendar>& calendar, const QDate& date)
{
    AssignmentManager::EntryList out;
    if (!calendar)
        return out;
    for (const auto& entry : calendar->getCalendarEntries()) {
        if (entry && entry->getDate() == date)
            out << entry;
    }
    return out;
}

AssignmentManager::EntryList entriesOn(const std::shared_ptr<db::User>& user, const QDate& date)
{
    return entriesOn(user ? user->getCalendar() : nullptr, date);
}

template <typename Request>
bool hasStatus(const std::shared_ptr<Request>& request, Status status)
{
    return request && request->getStatus() == status;
}

bool isOfType(const AssignmentManager::EntryPtr& entry, Type type)
{
    return entry && entry->getType() == type;
}

// Numbers of a key after its prefix, empty parts skipped.
QStringList keyParts(QString data, const QString& prefix)
{
    return data.remove(prefix).split(QLatin1Char('_'), Qt::SkipEmptyParts);
}

int partAt(const QStringList& parts, int index)
{
    return index < parts.size() ? parts.at(index).toInt() : 0;
}

} // namespace

const QString AssignmentManager::NOOP = QStringLiteral("NOOP");
const QString AssignmentManager::COPY_KEY = QStringLiteral("COPY_KEY");
const QString AssignmentManager::CUSTOM_ACCOUNTED_TIME_KEY = QStringLiteral("CUSTOMACCOUNTEDTIME");
const QString AssignmentManager::DAYOFF_MENU_PREFIX = QStringLiteral("DAYOFF_");
const QString AssignmentManager::DAYOFF_WITHSHIFT_MENU_PREFIX = QStringLiteral("DAYOFFWITHSHIFT_");
const QString AssignmentManager::SHIFT_MENU_PREFIX = QStringLiteral("SHIFT_");
const QString AssignmentManager::EXTRA_SHIFT_MENU_PREFIX = QStringLiteral("EXTRA_SHIFT_");
const QString AssignmentManager::FIX_DAY_PREFIX = QStringLiteral("FIX_DAY_");
const QString AssignmentManager::FIX_ARRIVAL_LEAVE_PREFIX = QStringLiteral("FIX_ARRIVAL_LEAVE_");
const QString AssignmentManager::REST_DAY_KEY = QStringLiteral("RESTDAY");
const QString AssignmentManager::WORKDAY_KEY = QStringLiteral("WORKDAY");
const QString AssignmentManager::RESET_KEY = QStringLiteral("RESET");
const QString AssignmentManager::RESET_DAYOFFS_KEY = QStringLiteral("RESET_DAYOFFS_KEY");
const QString AssignmentManager::RESET_SHIFTS_KEY = QStringLiteral("RESET_SHIFTS_KEY");
const QString AssignmentManager::REPEAT_KEY = QStringLiteral("REPEAT");
const QString AssignmentManager::SCHEDULE_OVERTIME_KEY = QStringLiteral("SCHEDULE_OVERTIME_KEY");
const QString AssignmentManager::RESET_OVERTIME_KEY = QStringLiteral("RESET_OVERTIME_KEY");
const QString AssignmentManager::BAGCHECK_FAIL_DISMISS_KEY = QStringLiteral("BAGCHECK_FAIL_DISMISS_KEY");
const QString AssignmentManager::RESET_BAGCHECK_FAIL_DISMISS_KEY = QStringLiteral("RESET_BAGCHECK_FAIL_DISMISS_KEY");

AssignmentManager::AssignmentManager(std::shared_ptr<EntityManager> entityManager,
                                     std::shared_ptr<core::ISettingsCache> settingsCache,
                                     std::shared_ptr<core::IAuthContext> authContext,
                                     std::shared_ptr<core::IClientHookRegistry> hookRegistry,
                                     IAssignmentDataProvider* dataProvider, QWidget* parentWidget, QObject* parent)
    : QObject(parent), parentWidget_(parentWidget), entityManager_(std::move(entityManager)),
      settingsCache_(std::move(settingsCache)), authContext_(std::move(authContext)),
      hookRegistry_(std::move(hookRegistry)),
      collisionHandler_([](const EntryList&, const QString&) { return QPair<bool, EntryList>(true, {}); }),
      confirmation_([](const QString&) { return true; }), repeatHandler_([](QDate, QDate, QList<int>) {}),
      dataProvider_(dataProvider), additionalRequiredPages_()
{
    lockingHandler_ = std::make_shared<common::CalendarLockingHandler>(entityManager_);
    connect(this, &AssignmentManager::takeDayOffFinished, this,
            [this](const QString& data) { executeAction(dataToList(data)); });
    if (hookRegistry_)
        hookRegistry_->runAssignmentHooks(this);
}

AssignmentManager::~AssignmentManager() = default;

void AssignmentManager::addCustomAssignments(AssignmentHandler* handler)
{
    handlers_ << handler;
}

void AssignmentManager::setCollisionHandler(const CollisionHandler& handler)
{
    collisionHandler_ = handler;
}

void AssignmentManager::setConfirmation(const Confirmation& confirmation)
{
    confirmation_ = confirmation;
}

void AssignmentManager::setRepeatHandler(const RepeatHandler& handler)
{
    repeatHandler_ = handler;
}

void AssignmentManager::setEntriesToKeep(const EntrySet& entries)
{
    entriesToKeep_ = entries;
}

AssignmentManager::EntrySet AssignmentManager::getEntriesToKeep() const
{
    return entriesToKeep_;
}

void AssignmentManager::setUserDateMap(const UserDateMap& map)
{
    userDateMap_ = map;
}

AssignmentManager::UserDateMap AssignmentManager::getUserDateMap() const
{
    return userDateMap_;
}

void AssignmentManager::setAdditionalRequiredPages(common::AdminAccessLevel level)
{
    additionalRequiredPages_ = level;
}

std::shared_ptr<EntityManager> AssignmentManager::getEntityManager() const
{
    return entityManager_;
}

std::shared_ptr<core::IAuthContext> AssignmentManager::getAuthContext() const
{
    return authContext_;
}

bool AssignmentManager::mask(AssignmentElements a, AssignmentElements b)
{
    return (a & b) > 0;
}

template <typename I, typename Arguments, typename Callback>
bool AssignmentManager::openAssignmentDialog(QObject* parent, Arguments args, Callback callback)
{
    const auto binding = UIFactory::dialogBindings.find(typeid(I));
    if (binding == UIFactory::dialogBindings.end() || !binding->second) {
        tellUnboundDialog();
        return false;
    }
    UIFactory::openDialog<I>(parent, std::move(args), std::function<void(I*)>(std::move(callback)));
    return true;
}

void AssignmentManager::initHandlersWithDefaultDialogs()
{
    collisionHandler_ = [this](const EntryList& existing, const QString& data) {
        return collisionHandlerByDialog(existing, data);
    };
    repeatHandler_ = [this](QDate start, QDate end, QList<int> userIds) {
        repeatRequestHandlerByDialog(start, end, std::move(userIds));
    };
    // A second call must not run the continuation twice.
    if (defaultDialogsInstalled_)
        return;
    defaultDialogsInstalled_ = true;
    connect(this, &AssignmentManager::collisionHandlingFinished, this,
            [this](const QPair<bool, EntryList>& result, const QString& data) {
                entriesToKeep_ = EntrySet(result.second.cbegin(), result.second.cend());
                if (handleTakeDayOff(data))
                    executeAction(data);
            });
}

void AssignmentManager::popup(const QPoint& point, const UserDateMap& userDateMap,
                              const WorktimeMap& aggregatedWorktimes, AssignmentElements elements)
{
    handledByCustomHandler_ = false;
    userDateMap_ = userDateMap;
    aggregatedWorktimes_ = aggregatedWorktimes;
    entriesToKeep_.clear();
    QPoint global = point;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(parentWidget_))
        global = area->viewport()->mapToGlobal(point);
    else if (parentWidget_)
        global = parentWidget_->mapToGlobal(point);
    QMenu* menu = buildPopupMenu(userDateMap, elements);
    // One menu at a time; it goes once closed and its action has run.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::triggered, this, &AssignmentManager::actionTriggered);
    currentMenu_ = menu;
    connect(menu, &QObject::destroyed, this, [this, menu] {
        if (currentMenu_ == menu)
            currentMenu_ = nullptr;
    });
    menu->popup(global);
}

QMenu* AssignmentManager::currentMenu() const
{
    return currentMenu_;
}

void AssignmentManager::displayProblem(QMenu* menu, const QString& text)
{
    menu->addAction(text)->setEnabled(false);
}

namespace {

QAction* addKeyed(QMenu* menu, const QString& text, const QString& key)
{
    QAction* action = menu->addAction(text);
    action->setData(key);
    return action;
}

} // namespace

QMenu* AssignmentManager::buildPopupMenu(const UserDateMap& selection, AssignmentElements elements)
{
    operationInfo_ = getOperationsInfo();
    const OperationInfo& info = operationInfo_;
    auto* menu = new QMenu(parentWidget_);
    const auto element = [elements](int bit) { return mask(elements, bit); };
    if (info.missingCalendarReadAccess && info.missingActivityReadAccess) {
        if (!info.isSingleCell)
            displayProblem(menu, tr("The selection contains one or more days without read access"));
        return menu;
    }
    if (element(AssignmentInfoElement) && info.isSingleCell && !info.missingCalendarReadAccess && !selection.isEmpty()
        && !selection.first().isEmpty()) {
        addKeyed(menu, tr("Current assignments"), NOOP);
        buildAssignmentInfoMenu(menu, selection.firstKey(), selection.first().first());
        if (elements == AssignmentInfoElement)
            return menu;
        menu->addSeparator();
    }
    if (info.hasDeletedUsers) {
        displayProblem(menu, tr("The selection contains one or more deleted users"));
        return menu;
    }
    if (info.missingCalendarWriteAccess && info.missingActivityWriteAccess) {
        displayProblem(menu, tr("The selection contains one or more days without write access"));
        return menu;
    }
    if (info.hasLockedDays) {
        displayProblem(menu, tr("Unable to assign calendar entries, because the selection includes locked days."));
        return menu;
    }
    const bool write = !info.missingCalendarWriteAccess;
    if (element(DayOffElement) && write)
        menu->addMenu(buildDayOffMenu(DAYOFF_MENU_PREFIX));
    if (element(ShiftElement) && write)
        menu->addMenu(buildShiftMenu(tr("Shifts"), SHIFT_MENU_PREFIX, false, std::nullopt));
    if (element(ExtraShiftElement) && areExtraShiftsAllowedToAppearShiftMenu() && write)
        menu->addMenu(buildShiftMenu(tr("Extra shifts"), EXTRA_SHIFT_MENU_PREFIX, false, std::nullopt));
    if (element(RestDayElement) && info.canAssignRestDay && write)
        addKeyed(menu, tr("Rest day"), REST_DAY_KEY);
    menu->addSeparator();
    const bool overtime = element(OvertimeElement) && !info.missingOvertimeWriteAccess && !info.hasMultipleProfiles;
    if (overtime && info.overtimeSchedulingEnabled)
        addKeyed(menu, tr("Schedule overtime"), SCHEDULE_OVERTIME_KEY);
    if (overtime && info.hasOvertimeSchedules)
        addKeyed(menu, tr("Reset overtime"), RESET_OVERTIME_KEY);
    const bool randomCheck = element(BagcheckFailElement) && !info.missingActivityWriteAccess;
    if (randomCheck && info.hasFailedRandomCheck && !info.hasRandomCheckDismissal)
        addKeyed(menu, tr("Dismiss failed random checking"), BAGCHECK_FAIL_DISMISS_KEY);
    if (randomCheck && info.hasRandomCheckDismissal)
        addKeyed(menu, tr("Reset random checking dismiss"), RESET_BAGCHECK_FAIL_DISMISS_KEY);
    menu->addSeparator();
    if (element(FixDayElement) && !info.missingActivityWriteAccess) {
        menu->addMenu(buildShiftMenu(tr("Fix day as ..."), FIX_DAY_PREFIX, false, std::nullopt));
        menu->addMenu(
            buildShiftMenu(tr("Fix arrival and leave as ..."), FIX_ARRIVAL_LEAVE_PREFIX, false, std::nullopt));
    }
    menu->addSeparator();
    for (AssignmentHandler* handler : handlers_)
        handler->addMenuEntries(menu, selection, elements, authContext_);
    if (!handlers_.isEmpty())
        menu->addSeparator();
    if (element(ResetElement) && write
        && (info.hasEntries || info.hasPendingDayOffRequests || info.hasPendingShiftRequests))
        addKeyed(menu, tr("Reset"), RESET_KEY);
    if (element(ResetDayOffsElement) && write && info.hasResettableDayOffs)
        addKeyed(menu, tr("Reset day-offs"), RESET_DAYOFFS_KEY);
    if (element(ResetShiftsElement) && write && (info.hasActiveShifts || info.hasExtraShifts))
        addKeyed(menu, tr("Reset shifts"), RESET_SHIFTS_KEY);
    if (element(WorkDayElement) && write && info.canAssignWorkDay)
        addKeyed(menu, tr("Work day"), WORKDAY_KEY);
    if (element(RepeatElement) && info.canRepeat && write)
        addKeyed(menu, tr("Repeat"), REPEAT_KEY);
    if (element(CopyElement) && info.isSingleUser && !info.missingCalendarReadAccess)
        addKeyed(menu, tr("Copy to users"), COPY_KEY);
    return menu;
}

QMenu* AssignmentManager::buildAssignmentInfoMenu(QMenu* menu, const std::shared_ptr<db::User>& user, const QDate& date)
{
    if (!menu)
        menu = new QMenu(tr("Current assignments:"), parentWidget_);
    if (!dataProvider_)
        return menu;
    for (const auto& entry : dataProvider_->getEntryList(user, date)) {
        QAction* action = menu->addAction(entry.first);
        action->setEnabled(false);
        if (!entry.second.isNull())
            action->setIcon(entry.second);
    }
    return menu;
}

bool AssignmentManager::areExtraShiftsAllowedToAppearShiftMenu() const
{
    if (!restDayHandlingMethod_)
        return false;
    const int method = int(*restDayHandlingMethod_);
    return method == 2 || method == 3;
}

QMenu* AssignmentManager::buildShiftMenu(const QString& title, const QString& prefix, bool isDayOffMenu,
                                         std::optional<common::CalendarIcon> icon)
{
    auto* menu = new QMenu(title, parentWidget_);
    QString problem;
    int profileId = 0;
    bool firstProfile = true;
    for (auto it = userDateMap_.cbegin(); it != userDateMap_.cend() && problem.isEmpty(); ++it) {
        for (const QDate& date : it.value()) {
            const auto profile = common::WorktimeHelper::getWorktimeProfileRelationOnDate(it.key(), date).first;
            if (!profile) {
                problem = tr("Some of the users have no profile in the selection");
                break;
            }
            if (!firstProfile && profile->getId() != profileId) {
                problem = tr("Some users have different profiles in the selection");
                break;
            }
            firstProfile = false;
            profileId = profile->getId();
        }
    }
    QList<std::shared_ptr<db::WorktimeShift>> common;
    if (problem.isEmpty()) {
        const bool fixMode = prefix == FIX_DAY_PREFIX || prefix == FIX_ARRIVAL_LEAVE_PREFIX;
        const auto exceptions = entityManager_->getAll<db::CalendarException>();
        const auto holidays = entityManager_->getAll<db::RecurringHoliday>();
        bool first = true;
        for (auto it = userDateMap_.cbegin(); it != userDateMap_.cend() && problem.isEmpty(); ++it) {
            for (const QDate& date : it.value()) {
                auto day =
                    common::WorktimeHelper::getAvailableWorktimeShiftsOnDate(it.key(), date, exceptions, holidays);
                if (fixMode) {
                    day.erase(std::remove_if(day.begin(), day.end(),
                                             [&](const auto& shift) {
                                                 return !common::WorktimeHelper::getWorktimeline(shift, 0, date,
                                                                                                 exceptions, holidays);
                                             }),
                              day.end());
                }
                if (first)
                    common = day;
                else
                    common.erase(std::remove_if(common.begin(), common.end(),
                                                [&](const auto& shift) { return !day.contains(shift); }),
                                 common.end());
                first = false;
                if (common.isEmpty()) {
                    problem = tr("There is no valid shift option for the current selection");
                    break;
                }
            }
        }
    }
    if (problem.isEmpty()) {
        const bool allowed = prefix == SHIFT_MENU_PREFIX || prefix == FIX_ARRIVAL_LEAVE_PREFIX
            || prefix == FIX_DAY_PREFIX
            || (prefix == EXTRA_SHIFT_MENU_PREFIX && areExtraShiftsAllowedToAppearShiftMenu())
            || prefix.contains(DAYOFF_WITHSHIFT_MENU_PREFIX);
        const bool fixOrExtra =
            prefix == EXTRA_SHIFT_MENU_PREFIX || prefix == FIX_DAY_PREFIX || prefix == FIX_ARRIVAL_LEAVE_PREFIX;
        if (!allowed)
            problem = tr("There is no valid shift option for the current selection");
        else if (!fixOrExtra && common.size() == 1 && common.first()->getCanBeAssignedAutomatically()
                 && !operationInfo_.hasRestDay)
            problem = tr("There is only one shift for this day");
    }
    if (problem.isEmpty()) {
        std::stable_sort(common.begin(), common.end(),
                         [](const auto& a, const auto& b) { return a->getOrder() < b->getOrder(); });
        for (const auto& shift : common) {
            const QString time = isDayOffMenu
                ? QStringLiteral("(%1)").arg(BasicReportsHelper::minutesToTime(shift->getDayOffDefaultTime())
                                                 .toString(common::DateTimeFormats::defaultTimeFormat))
                : QString();
            QAction* action =
                addKeyed(menu,
                         QStringLiteral("%1 %2").arg(
                             common::Localizer::localize(shift->getName(), QStringLiteral("WorktimeProfile")), time),
                         QStringLiteral("%1%2").arg(prefix).arg(shift->getId()));
            if (icon)
                action->setIcon(QIcon(icon->toString()));
        }
    } else {
        displayProblem(menu, problem);
    }
    return menu;
}

QMenu* AssignmentManager::buildDayOffMenu(const QString& prefix)
{
    auto* menu = new QMenu(tr("Day-off"), parentWidget_);
    std::shared_ptr<db::WorktimeProfile> reference;
    bool referenceFixed = false;
    bool selectionHasWorkDay = false;
    const int workdayMask = settingsCache_->getValue(db::SettingsDataKey::WorkingDays).toInt();
    for (auto it = userDateMap_.cbegin(); it != userDateMap_.cend(); ++it) {
        for (const QDate& date : it.value()) {
            if (!referenceFixed) {
                const auto profile = common::WorktimeHelper::getWorktimeProfileOnDate(it.key(), date);
                if (!reference)
                    reference = profile;
                else if (profile && profile != reference)
                    referenceFixed = true;
            }
            const bool restByProfile =
                common::WorktimeHelper::isRestDayByProfile(date, it.key(), workdayMask, entityManager_);
            bool hasWorkOrShift = false, hasRestDayEntry = false, hasExtraWorkDay = false;
            for (const auto& entry : common::UserCalendarHelper::getCalendarEntries(it.key(), date, true)) {
                hasWorkOrShift |=
                    isOfType(entry, Type::CalendarWorkDayEntry) || isOfType(entry, Type::CalendarShiftEntry);
                hasRestDayEntry |= isOfType(entry, Type::CalendarRestDayEntry);
                hasExtraWorkDay |= isOfType(entry, Type::CalendarExtraWorkDayEntry);
            }
            selectionHasWorkDay |=
                !hasExtraWorkDay && ((restByProfile && hasWorkOrShift) || (!restByProfile && !hasRestDayEntry));
        }
    }
    if (operationInfo_.hasDayWithoutProfile)
        displayProblem(menu, tr("The selection has missing profile assignments."));
    else if (operationInfo_.spansMultipleYears)
        displayProblem(menu, tr("The selection has multiple years."));
    else if (operationInfo_.hasMixedHourlyAbsenceAccounting)
        displayProblem(menu, tr("Some of the users have profiles with inconsistent day off accounting settings"));
    else if (!reference)
        displayProblem(menu, tr("No day-off types available"));
    else {
        const auto types = CalendarHelper::getDayOffTypeOrdered(entityManager_);
        for (const auto& type : types) {
            if (reference->getHourlyAbsenceAccounting() && !type->getIsUnpaid())
                menu->addMenu(buildDayOffTypeMenu(type, reference, DAYOFF_MENU_PREFIX, selectionHasWorkDay));
            else
                menu->addAction(buildDayOffTypeAction(type, reference, prefix, selectionHasWorkDay));
        }
        if (types.isEmpty())
            displayProblem(menu, tr("No day-off types available"));
    }
    return menu;
}

QAction* AssignmentManager::buildDayOffTypeAction(const std::shared_ptr<db::DayOffType>& type,
                                                  const std::shared_ptr<db::WorktimeProfile>& profile,
                                                  const QString& prefix, bool selectionHasWorkDay)
{
    QString text = common::Localizer::localize(type->getName(), QStringLiteral("Calendar"));
    const bool blocked = !selectionHasWorkDay && !type->getIsAvailableOnRestDays();
    if (blocked)
        text = QStringLiteral("%1 (%2)").arg(text, tr("Not available on rest days"));
    auto* action = new QAction(QIcon(common::CalendarIcon(type, false).toString()), text, parentWidget_);
    action->setEnabled(!blocked);
    action->setData(QStringLiteral("%1_%2_%3").arg(prefix).arg(type->getId()).arg(profile->getDayOffDefaultTime()));
    return action;
}

QMenu* AssignmentManager::buildDayOffTypeMenu(const std::shared_ptr<db::DayOffType>& type,
                                              const std::shared_ptr<db::WorktimeProfile>&, const QString& prefix,
                                              bool selectionHasWorkDay)
{
    const QIcon icon(common::CalendarIcon(type, false).toString());
    auto* menu = new QMenu(common::Localizer::localize(type->getName(), QStringLiteral("Calendar")), parentWidget_);
    menu->setIcon(icon);
    const auto key = [&](const QString& time) {
        return QStringLiteral("%1_%2_%3").arg(prefix).arg(type->getId()).arg(time);
    };
    addKeyed(menu, tr("Default time"), key(QStringLiteral("-1")))->setIcon(icon);
    QMenu* times = menu->addMenu(tr("Account for time"));
    for (int minutes = 240; minutes <= 720; minutes += 60) {
        const QString time =
            BasicReportsHelper::minutesToTime(minutes).toString(common::DateTimeFormats::defaultTimeFormat);
        addKeyed(times, tr("Time: (%1)").arg(time), key(QString::number(minutes)))->setIcon(icon);
    }
    addKeyed(times, tr("Custom time"), key(CUSTOM_ACCOUNTED_TIME_KEY))->setIcon(icon);
    menu->addMenu(buildShiftMenu(tr("Shift based time"),
                                 QStringLiteral("%1_%2_").arg(DAYOFF_WITHSHIFT_MENU_PREFIX).arg(type->getId()), true,
                                 common::CalendarIcon(type, false)));
    if (!selectionHasWorkDay && !type->getIsAvailableOnRestDays()) {
        menu->setTitle(QStringLiteral("%1 (%2)").arg(menu->title(), tr("Not available on rest days")));
        menu->setEnabled(false);
    }
    return menu;
}

bool AssignmentManager::entryHasDeclinedRequest(const EntryPtr& entry) const
{
    if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry))
        return hasStatus(dayOff->getDayOffRequest(), Status::Declined);
    if (isOfType(entry, Type::CalendarShiftEntry))
        return hasStatus(entry->getWorktimeShiftRequest(), Status::Declined);
    return false;
}

namespace {

const QMap<Type, QList<Type>>& collisionKeys()
{
    static const QMap<Type, QList<Type>> keys{
        {Type::CalendarExtraWorkDayEntry,
         {Type::CalendarShiftEntry, Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry,
          Type::CalendarExtraWorkDayEntry}},
        {Type::CalendarDayOffEntry,
         {Type::CalendarDayOffEntry, Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry,
          Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry}},
        {Type::CalendarShiftEntry,
         {Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry, Type::CalendarRestDayEntry,
          Type::CalendarWorkDayEntry}},
        {Type::CalendarRestDayEntry, {Type::CalendarShiftEntry, Type::CalendarWorkDayEntry}},
        {Type::CalendarWorkDayEntry, {Type::CalendarExtraWorkDayEntry, Type::CalendarRestDayEntry}},
    };
    return keys;
}

} // namespace

AssignmentManager::OperationInfo AssignmentManager::getOperationsInfo()
{
    OperationInfo info;
    if (userDateMap_.isEmpty())
        return info;
    const auto access = authContext_->getDepartmentAccess();
    const auto exceptions = entityManager_->getAll<db::CalendarException>();
    const auto holidays = entityManager_->getAll<db::RecurringHoliday>();
    const int workdayMask = settingsCache_->getValue(db::SettingsDataKey::WorkingDays).toInt();
    std::shared_ptr<db::WorktimeProfile> reference;
    const int firstYear = userDateMap_.first().isEmpty() ? 0 : userDateMap_.first().first().year();
    info.isSingleCell = userDateMap_.size() == 1 && userDateMap_.first().size() == 1;
    info.isSingleUser = userDateMap_.size() == 1;
    for (auto it = userDateMap_.cbegin(); it != userDateMap_.cend(); ++it) {
        const auto& user = it.key();
        if (user->getHistoricValidTo().isValid())
            info.hasDeletedUsers = true;
        QDate earliest, latest;
        for (const QDate& date : it.value()) {
            evaluateAccess(info, access, user, date);
            info.hasLockedDays |= lockingHandler_->isLocked(user->getCalendar(), date, true);
            info.spansMultipleYears |= date.year() != firstYear;
            const auto profile = common::WorktimeHelper::getWorktimeProfileOnDate(user, date);
            evaluateProfile(info, reference, profile);
            info.hasOvertimeSchedules |= hasStandingOvertime(user, date);
            const EntryList entries = entriesOn(user, date);
            info.entries << entries;
            for (const auto& entry : entries) {
                if (entryHasDeclinedRequest(entry))
                    continue;
                for (const Type key : collisionKeys().value(entry->getType()))
                    info.collisions[key] << entry;
            }
            info.canAssignWorkDay = info.canAssignWorkDay && common::WorktimeHelper::canAssignWorkday(profile, entries);
            info.hasProfileRestDay |=
                common::WorktimeHelper::isRestDayByProfile(date, user, workdayMask, entityManager_);
            info.hasRestDay |= common::WorktimeHelper::isRestDayByProfile(date, user, workdayMask, exceptions, holidays)
                || common::WorktimeHelper::isRestDayByUserCalendar(user, date, {}).value_or(false);
            evaluateEntries(info, entries);
            const auto worktimes = aggregatedWorktimes_.value(user);
            if (worktimes.contains(date)) {
                info.hasFailedRandomCheck |=
                    worktimes.value(date).getProblemList().contains(db::WorktimeProblems::RandomCheckingFail);
                info.hasRandomCheckDismissal |= hasRandomCheckDismissal(user, date);
            }
            earliest = earliest.isValid() ? std::min(earliest, date) : date;
            latest = latest.isValid() ? std::max(latest, date) : date;
        }
        if (!info.firstDate.isValid())
            info.firstDate = earliest;
        if (!info.lastDate.isValid())
            info.lastDate = latest;
        if (info.firstDate != earliest || info.lastDate != latest)
            info.canRepeat = false;
        if (earliest.isValid() && it.value().size() <= earliest.daysTo(latest))
            info.isContiguous = false;
    }
    info.hasEntries = !info.entries.isEmpty();
    if (!info.hasDayWithoutProfile && reference)
        restDayHandlingMethod_ = reference->getRestDayHandlingMethod();
    return info;
}

void AssignmentManager::evaluateAccess(OperationInfo& info, const common::DepartmentAdministratorAccess& access,
                                       const std::shared_ptr<db::User>& user, const QDate& date) const
{
    const common::AdminAccessLevel calendar(common::AdminAccessLevelFlag::CalendarPage);
    const common::AdminAccessLevel activity(common::AdminAccessLevelFlag::BasicReportsPage);
    info.missingCalendarWriteAccess |= !access.canModifyUser(user, date, date, calendar, true);
    info.missingActivityWriteAccess |= !access.canModifyUser(user, date, date, activity, true);
    info.missingOvertimeWriteAccess |= !access.canModifyUser(user, date, date, calendar | activity, false);
    info.missingCalendarReadAccess |= !access.canReadUser(user, date, date, additionalRequiredPages_ | calendar, true);
    info.missingActivityReadAccess |= !access.canReadUser(user, date, date, additionalRequiredPages_ | activity, true);
}

void AssignmentManager::evaluateProfile(OperationInfo& info, std::shared_ptr<db::WorktimeProfile>& reference,
                                        const std::shared_ptr<db::WorktimeProfile>& profile)
{
    if (!profile) {
        info.hasDayWithoutProfile = true;
        return;
    }
    if (!reference)
        reference = profile;
    if (profile != reference) {
        info.hasMultipleProfiles = true;
        info.hasMixedHourlyAbsenceAccounting |=
            profile->getHourlyAbsenceAccounting() != reference->getHourlyAbsenceAccounting();
    }
    info.overtimeSchedulingEnabled = int(reference->getOvertimeSchedulingMethod()) != 0;
}

bool AssignmentManager::hasStandingOvertime(const std::shared_ptr<db::User>& user, const QDate& date)
{
    for (const auto& schedule : user->getOvertimeSchedules()) {
        if (schedule->getDate() != date)
            continue;
        const auto request = schedule->getScheduleRequest();
        if (!request || request->getStatus() != Status::Declined)
            return true;
    }
    return false;
}

void AssignmentManager::evaluateEntries(OperationInfo& info, const EntryList& entries) const
{
    for (const auto& entry : entries) {
        if (isOfType(entry, Type::CalendarShiftEntry)) {
            if (common::UserCalendarHelper::isEntryActive(entry)) {
                info.hasActiveShifts = true;
            } else {
                info.entries.removeOne(entry);
                info.hasPendingShiftRequests |= hasStatus(entry->getWorktimeShiftRequest(), Status::Pending);
            }
        } else if (isOfType(entry, Type::CalendarExtraWorkDayEntry)) {
            info.hasExtraShifts = true;
        } else if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry)) {
            const auto request = dayOff->getDayOffRequest();
            if (!request || request->getStatus() == Status::Accepted) {
                info.hasResettableDayOffs = true;
            } else {
                info.entries.removeOne(entry);
                info.hasPendingDayOffRequests |= request->getStatus() == Status::Pending;
            }
            const auto type = dayOff->getDayOffType();
            if (type && !type->getIsAvailableOnRestDays())
                info.canAssignRestDay = false;
        }
    }
}

bool AssignmentManager::hasRandomCheckDismissal(const std::shared_ptr<db::User>& user, const QDate& date) const
{
    return !randomCheckDismissals(user, date).isEmpty();
}

QList<std::shared_ptr<db::WorktimeCorrection>>
AssignmentManager::randomCheckDismissals(const std::shared_ptr<db::User>& user, const QDate& date) const
{
    QList<std::shared_ptr<db::WorktimeCorrection>> out;
    for (const auto& correction : user->getWorktimeCorrections()) {
        if (correction->getDate() == date
            && correction->getKind() == db::WorktimeCorrectionKind::RandomCheckingDismissal)
            out << correction;
    }
    return out;
}

void AssignmentManager::actionTriggered(QAction* action)
{
    const QString data = action->data().toString();
    if (data.isEmpty() || data == NOOP)
        return;
    // An empty confirmation set by a plug-in asks nothing.
    if (!handledByCustomHandler_ && confirmation_ && !confirmation_(data))
        return;
    if (data == COPY_KEY) {
        handleCopy();
        return;
    }
    if (data.endsWith(CUSTOM_ACCOUNTED_TIME_KEY)) {
        handleCustomTime(data);
        return;
    }
    static const QStringList unchecked{REPEAT_KEY,       RESET_KEY,          RESET_DAYOFFS_KEY,
                                       RESET_SHIFTS_KEY, RESET_OVERTIME_KEY, RESET_BAGCHECK_FAIL_DISMISS_KEY};
    if (!unchecked.contains(data) && !handleCollision(data))
        return;
    if (handleTakeDayOff(data))
        executeAction(data);
}

QList<AssignmentManager::EntryData> AssignmentManager::dataToList(const QString& data)
{
    EntryData numbers;
    const auto rest = [&](const QString& prefix) { return data.mid(prefix.size()).toInt(); };
    static const QMap<QString, int> fixed{
        {REST_DAY_KEY, RestDay},
        {WORKDAY_KEY, WorkDay},
        {SCHEDULE_OVERTIME_KEY, ScheduleOvertime},
        {RESET_KEY, Reset},
        {RESET_DAYOFFS_KEY, ResetDayOffs},
        {RESET_SHIFTS_KEY, ResetShifts},
        {RESET_OVERTIME_KEY, ResetOvertime},
        {REPEAT_KEY, Repeat},
        {BAGCHECK_FAIL_DISMISS_KEY, BagcheckFailDismiss},
        {RESET_BAGCHECK_FAIL_DISMISS_KEY, ResetBagcheckFailDismiss},
    };
    if (data.startsWith(DAYOFF_MENU_PREFIX)) {
        const QStringList parts = keyParts(data, DAYOFF_MENU_PREFIX);
        numbers.dataType = DayOff;
        numbers.dayOffTypeId = partAt(parts, 0);
        numbers.accountedTime = partAt(parts, 1);
    } else if (data.startsWith(DAYOFF_WITHSHIFT_MENU_PREFIX)) {
        const QStringList parts = keyParts(data, DAYOFF_WITHSHIFT_MENU_PREFIX);
        numbers.dataType = DayOffWithShift;
        numbers.dayOffTypeId = partAt(parts, 0);
        numbers.shiftId = partAt(parts, 1);
    } else if (data.startsWith(SHIFT_MENU_PREFIX)) {
        numbers.dataType = Shift;
        numbers.shiftId = rest(SHIFT_MENU_PREFIX);
    } else if (data.startsWith(EXTRA_SHIFT_MENU_PREFIX)) {
        numbers.dataType = ExtraShift;
        numbers.shiftId = rest(EXTRA_SHIFT_MENU_PREFIX);
    } else if (data.startsWith(FIX_DAY_PREFIX)) {
        numbers.dataType = FixDay;
        numbers.shiftId = rest(FIX_DAY_PREFIX);
    } else if (data.startsWith(FIX_ARRIVAL_LEAVE_PREFIX)) {
        numbers.dataType = FixArrivalLeave;
        numbers.shiftId = rest(FIX_ARRIVAL_LEAVE_PREFIX);
    } else if (fixed.contains(data)) {
        numbers.dataType = fixed.value(data);
    } else {
        numbers.dataType = handlerDataType(data);
    }
    QList<EntryData> out;
    for (auto it = userDateMap_.cbegin(); it != userDateMap_.cend(); ++it) {
        for (const QDate& date : it.value()) {
            EntryData entry = numbers;
            entry.user = it.key();
            entry.date = date;
            out << entry;
        }
    }
    return out;
}

int AssignmentManager::handlerDataType(const QString& data) const
{
    int type = NoType;
    for (AssignmentHandler* handler : handlers_) {
        const int answer = handler->dataTypeForKey(data);
        if (answer == NoType)
            continue;
        if (type != NoType && answer != type)
            qCWarning(lcPorvaneCore) << "More than one handler set a data key. Using the last one:" << answer;
        type = answer;
    }
    return type;
}

QPair<bool, AssignmentManager::EntryList> AssignmentManager::collisionHandlerByDialog(const EntryList& existingEntries,
                                                                                      const QString& data)
{
    NewEntryMap newEntries;
    for (const EntryData& entry : dataToList(data))
        newEntries[entry.user][entry.date] = getEntryMapFromData(entry);
    openAssignmentDialog<common::ICalendarEntryCollisionDialog>(
        parent(),
        common::ICalendarEntryCollisionDialog::Arguments(entityManager_, existingEntries, newEntries, EntryList()),
        [this, data](common::ICalendarEntryCollisionDialog* dialog) {
            if (!runDialog(dialog, tr("Calendar entry collisions")))
                return;
            const EntryList remove = dialog->getEntriesToRemove();
            entriesToRemove_ = EntrySet(remove.cbegin(), remove.cend());
            emit collisionHandlingFinished({true, dialog->getEntriesToKeep()}, data);
        });
    return {false, {}};
}

QList<AssignmentManager::EntryData> AssignmentManager::createEntryDataFromNewEntries() const
{
    QList<EntryData> out;
    for (auto userIt = newEntries_.cbegin(); userIt != newEntries_.cend(); ++userIt) {
        QList<EntryData> others, dayOffs;
        for (auto dateIt = userIt->cbegin(); dateIt != userIt->cend(); ++dateIt) {
            for (auto typeIt = dateIt->cbegin(); typeIt != dateIt->cend(); ++typeIt) {
                EntryData entry;
                entry.user = userIt.key();
                entry.date = dateIt.key();
                switch (typeIt.key()) {
                case Type::CalendarDayOffEntry:
                    entry.dataType = DayOff;
                    entry.dayOffTypeId = typeIt.value();
                    entry.accountedTime = -1;
                    dayOffs << entry;
                    continue;
                case Type::CalendarShiftEntry:
                    entry.dataType = Shift;
                    entry.shiftId = typeIt.value();
                    break;
                case Type::CalendarRestDayEntry:
                    entry.dataType = RestDay;
                    break;
                case Type::CalendarWorkDayEntry:
                    entry.dataType = WorkDay;
                    break;
                case Type::CalendarExtraWorkDayEntry:
                    entry.dataType = ExtraShift;
                    entry.shiftId = typeIt.value();
                    break;
                default:
                    continue;
                }
                others << entry;
            }
        }
        out << others << dayOffs;
    }
    return out;
}

QMap<db::EntityType, int> AssignmentManager::getEntryMapFromData(const EntryData& entry) const
{
    switch (entry.dataType) {
    case DayOff:
    case DayOffWithShift:
        return {{Type::CalendarDayOffEntry, entry.dayOffTypeId}};
    case Shift:
        return {{Type::CalendarShiftEntry, entry.shiftId}};
    case ExtraShift:
        return {{Type::CalendarExtraWorkDayEntry, entry.shiftId}, {Type::CalendarRestDayEntry, 0}};
    case RestDay:
        return {{Type::CalendarRestDayEntry, 0}};
    case WorkDay:
        return {{Type::CalendarWorkDayEntry, 0}};
    default:
        return {};
    }
}

QMap<std::shared_ptr<db::User>, QSet<QDate>> AssignmentManager::getUserDateEntriesToKeep() const
{
    QMap<std::shared_ptr<db::User>, QSet<QDate>> out;
    for (const auto& entry : entriesToKeep_) {
        const auto calendar = entry ? entry->getUserCalendar() : nullptr;
        if (const auto user = calendar ? calendar->getUser() : nullptr)
            out[user].insert(entry->getDate());
    }
    return out;
}

int AssignmentManager::defaultDayOffTime(const std::shared_ptr<db::User>& user, const QDate& date) const
{
    const auto profile = common::WorktimeHelper::getWorktimeProfileOnDate(user, date);
    int minutes = profile ? profile->getDayOffDefaultTime() : -1;
    const auto shifts = common::UserCalendarHelper::getCalendarEntries(user, date, Type::CalendarShiftEntry, true);
    const auto shiftEntry =
        shifts.isEmpty() ? nullptr : std::dynamic_pointer_cast<db::CalendarShiftEntry>(shifts.first());
    if (const auto shift = shiftEntry ? shiftEntry->getWorktimeShift() : nullptr)
        minutes = shift->getDayOffDefaultTime();
    return minutes;
}

void AssignmentManager::executeAction(const QString& data)
{
    executeAction(dataToList(data));
}

void AssignmentManager::executeAction(const QList<EntryData>& entries)
{
    const auto keep = getUserDateEntriesToKeep();
    const auto kept = [&](const EntryData& entry) { return keep.value(entry.user).contains(entry.date); };
    PendingEntryMap newEntries;
    ActionState state;
    for (const EntryData& entry : entries) {
        if (kept(entry))
            continue;
        const int minutes = entry.accountedTime == -1 ? defaultDayOffTime(entry.user, entry.date) : entry.accountedTime;
        QMap<Type, QPair<int, int>> slot;
        const auto map = getEntryMapFromData(entry);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            slot.insert(it.key(), {it.value(), minutes});
        newEntries[entry.user][entry.date] = slot;
        state.actionDates[entry.user].insert(entry.date);
    }
    if (!settlePendingRequests(newEntries)) {
        entriesToRemove_.clear();
        return;
    }
    for (const auto& entry : std::as_const(entriesToRemove_))
        entry->remove();
    entriesToRemove_.clear();
    state.workdayMask = settingsCache_->getValue(db::SettingsDataKey::WorkingDays).toInt();
    state.exceptions = entityManager_->getAll<db::CalendarException>();
    state.holidays = entityManager_->getAll<db::RecurringHoliday>();
    for (const EntryData& entry : entries) {
        if (kept(entry))
            state.skipped[tr("kept as the collision answer said")] += 1;
        else
            applyEntry(entry, state);
    }
    bool handled = false;
    for (AssignmentHandler* handler : std::as_const(handlers_)) {
        if (handler->execute(this, entries, entityManager_)) {
            handled = handledByCustomHandler_ = true;
            break;
        }
    }
    if (!state.repeatUserIds.isEmpty()) {
        emit repeatRequested(operationInfo_.firstDate, operationInfo_.lastDate, state.repeatUserIds);
        if (repeatHandler_)
            repeatHandler_(operationInfo_.firstDate, operationInfo_.lastDate, state.repeatUserIds);
    }
    if (!handled) {
        emit dayOffAssignmentsAdded(state.dayOffDates);
        emit actionFinished(state.finished.values());
    }
    tellSkipped(state.skipped);
}

void AssignmentManager::applyEntry(const EntryData& entry, ActionState& state)
{
    const auto& user = entry.user;
    const QDate& date = entry.date;
    const auto finish = [&] { state.finished.insert({user->getId(), date}); };
    const auto changed = [&] {
        emit assignmentsChanged(user, date);
        finish();
    };
    const auto reset = [&] {
        emit assignmentsReset(user, date);
        changed();
    };
    const auto skip = [&](const QString& reason) { state.skipped[reason] += 1; };
    const EntrySet none;
    switch (entry.dataType) {
    case DayOff:
    case DayOffWithShift:
        if (!user->getCalendar())
            skip(tr("the user has no calendar"));
        else if (entry.dataType == DayOff ? applyDayOff(entry, state) : applyDayOffWithShift(entry, state))
            changed();
        return;
    case Shift:
        if (operationInfo_.isSingleCell)
            removeAll(common::UserCalendarHelper::getCalendarEntries(user, date, Type::CalendarDayOffEntry, true));
        emit shiftAssignmentAdded(
            user, date, common::UserCalendarHelper::createShiftEntry(user, date, entry.shiftId, entityManager_, none));
        changed();
        return;
    case ExtraShift:
        if (operationInfo_.isSingleCell)
            removeAll(common::UserCalendarHelper::getCalendarEntries(user, date, Type::CalendarShiftEntry, true));
        emit extraShiftAssignmentAdded(
            user, date,
            common::UserCalendarHelper::createExtraShiftEntry(user, date, entry.shiftId, entityManager_, none));
        changed();
        return;
    case RestDay:
        emit restDayAdded(user, date, common::UserCalendarHelper::createRestDayEntry(user, date, entityManager_, none));
        changed();
        return;
    case WorkDay:
        emit workDayAdded(user, date, common::UserCalendarHelper::createWorkDayEntry(user, date, entityManager_, none));
        changed();
        return;
    case Reset:
        for (AssignmentHandler* handler : std::as_const(handlers_))
            handler->reset(user, date, none);
        common::UserCalendarHelper::resetCalendarEntries(user, date, none);
        reset();
        return;
    case ResetDayOffs:
        common::UserCalendarHelper::resetCalendarEntriesOfType(user, date, Type::CalendarDayOffEntry, none);
        reset();
        return;
    case ResetShifts:
        common::UserCalendarHelper::resetCalendarEntriesOfType(user, date, Type::CalendarShiftEntry, none);
        common::UserCalendarHelper::resetCalendarEntriesOfType(user, date, Type::CalendarExtraWorkDayEntry, none);
        reset();
        return;
    case Repeat:
        state.repeatUserIds << user->getId();
        return;
    case FixDay:
    case FixArrivalLeave:
        if (fixDay(entry, state))
            finish();
        else
            skip(tr("the shift is unknown or has no work time on that day"));
        return;
    case ScheduleOvertime:
        scheduleOvertime(state);
        finish();
        return;
    case ResetOvertime: {
        QList<std::shared_ptr<db::OvertimeSchedule>> schedules;
        for (const auto& schedule : user->getOvertimeSchedules()) {
            if (schedule->getDate() == date)
                schedules << schedule;
        }
        common::UserCalendarHelper::resetOvertimeSchedules(schedules);
        reset();
        return;
    }
    case BagcheckFailDismiss: {
        if (hasRandomCheckDismissal(user, date))
            return;
        const auto correction = entityManager_->create<db::WorktimeCorrection>();
        correction->setKind(db::WorktimeCorrectionKind::RandomCheckingDismissal);
        correction->setDate(date);
        correction->setReportLevel(db::WorktimeReportLevel::Daily);
        correction->setLastModified(QDateTime::currentDateTime());
        correction->setUser(user);
        emit activitiesEdited();
        finish();
        return;
    }
    case ResetBagcheckFailDismiss:
        for (const auto& correction : randomCheckDismissals(user, date))
            correction->remove();
        reset();
        return;
    default:
        qCWarning(lcPorvaneCore) << "AssignmentManager::executeAction() -> switch (entryData.dataType) -> default "
                                    "case, this should not happen, entryData.dataType =="
                                 << entry.dataType;
    }
}

bool AssignmentManager::applyDayOff(const EntryData& entry, ActionState& state)
{
    const auto& user = entry.user;
    const QDate& date = entry.date;
    const int minutes = entry.accountedTime == -1 ? defaultDayOffTime(user, date) : entry.accountedTime;
    const bool restDay =
        common::WorktimeHelper::isRestDay(date, user, state.workdayMask, entriesOn(user, date), state.exceptions,
                                          state.holidays, {Type::CalendarDayOffEntry});
    const auto type = entityManager_->getById<db::DayOffType>(entry.dayOffTypeId);
    if (restDay && type && !type->getIsAvailableOnRestDays()) {
        state.skipped[tr("the day-off type is not available on rest days")] += 1;
        return false;
    }
    const auto dayOff =
        common::UserCalendarHelper::createDayOffEntry(user, date, entry.dayOffTypeId, entityManager_, minutes, {});
    emit dayOffAssignmentAdded(user, date, dayOff);
    state.dayOffDates[user] << date;
    return true;
}

bool AssignmentManager::applyDayOffWithShift(const EntryData& entry, ActionState& state)
{
    const auto& user = entry.user;
    const QDate& date = entry.date;
    const auto shift = entityManager_->getById<db::WorktimeShift>(entry.shiftId);
    const int minutes = shift ? shift->getDayOffDefaultTime() : entry.accountedTime;
    // The day's days off stay while the shift goes in.
    const auto dayOffs =
        common::UserCalendarHelper::getCalendarEntries(user->getCalendar(), date, Type::CalendarDayOffEntry, false);
    const auto shiftEntry = common::UserCalendarHelper::createShiftEntry(user, date, entry.shiftId, entityManager_,
                                                                         EntrySet(dayOffs.cbegin(), dayOffs.cend()));
    const auto dayOff =
        common::UserCalendarHelper::createDayOffEntry(user, date, entry.dayOffTypeId, entityManager_, minutes, {});
    emit dayOffAssignmentAdded(user, date, dayOff);
    state.dayOffDates[user] << date;
    emit shiftAssignmentAdded(user, date, shiftEntry);
    return true;
}

void AssignmentManager::removeAll(const EntryList& entries)
{
    for (const auto& entry : entries)
        entry->remove();
}

bool AssignmentManager::fixDay(const EntryData& entry, const ActionState& state)
{
    const bool wholeDay = entry.dataType == FixDay;
    qCDebug(lcPorvaneCore) << (wholeDay ? "Fixing the day with fully covering custom activity"
                                        : "Fixing the day with arrival and leave");
    const auto shift = entityManager_->getById<db::WorktimeShift>(entry.shiftId);
    if (!shift) {
        qCDebug(lcPorvaneCore) << "invalid shift";
        return false;
    }
    const auto timeline =
        common::WorktimeHelper::getWorktimeline(shift, 0, entry.date, state.exceptions, state.holidays);
    if (!timeline) {
        qCDebug(lcPorvaneCore) << "invalid timeline";
        return false;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const auto activity = [&](db::CustomActivityKind kind, bool reuse) {
        std::shared_ptr<db::CustomActivity> found;
        if (reuse) {
            for (const auto& existing : entry.user->getCustomActivities()) {
                if (existing->getDate() == entry.date && existing->getKind() == kind)
                    found = existing;
            }
        }
        if (!found) {
            found = entityManager_->create<db::CustomActivity>();
            found->setUser(entry.user);
        }
        found->setDate(entry.date);
        found->setKind(kind);
        found->setLastModified(now);
        return found;
    };
    const QDateTime timelineStart = common::WorktimeHelper::getTimelineStart(timeline, entry.date, shift);
    const QDateTime timelineEnd = common::WorktimeHelper::getTimelineEnd(timeline, entry.date, shift);
    if (wholeDay) {
        const auto span = activity(db::CustomActivityKind::Interval, false);
        span->setStart(common::WorktimeHelper::getShiftStart(shift, entry.date));
        span->setEnd(common::WorktimeHelper::getShiftEnd(shift, entry.date));
        span->setActivityCode(entityManager_->getById<db::ActivityCode>(2));
        const auto work = activity(db::CustomActivityKind::Interval, false);
        work->setStart(timelineStart);
        work->setEnd(timelineEnd);
        work->setActivityCode(entityManager_->getById<db::ActivityCode>(1));
        // One second later, so that the work interval is the newer of the two.
        work->setLastModified(now.addSecs(1));
    } else {
        const auto arrival = activity(db::CustomActivityKind::Arrival, true);
        arrival->setStart(timelineStart);
        arrival->setEnd(timelineStart);
        const auto leave = activity(db::CustomActivityKind::Leave, true);
        leave->setStart(timelineEnd);
        leave->setEnd(timelineEnd);
    }
    emit activitiesEdited();
    return true;
}

void AssignmentManager::scheduleOvertime(const ActionState& state)
{
    const auto finished = state.finished;
    openAssignmentDialog<common::IOvertimeSchedulingDialog>(
        parent(), common::IOvertimeSchedulingDialog::Arguments(entityManager_, state.actionDates),
        [this, finished](common::IOvertimeSchedulingDialog* dialog) {
            runDialog(dialog, tr("Schedule overtime"));
            emit actionFinished(finished.values());
        });
}

std::optional<db::EntityType> AssignmentManager::getRelevantEntityTypeFromData(const QString& data) const
{
    if (data.startsWith(DAYOFF_MENU_PREFIX) || data.startsWith(DAYOFF_WITHSHIFT_MENU_PREFIX))
        return Type::CalendarDayOffEntry;
    if (data.startsWith(SHIFT_MENU_PREFIX))
        return Type::CalendarShiftEntry;
    if (data.startsWith(EXTRA_SHIFT_MENU_PREFIX))
        return Type::CalendarExtraWorkDayEntry;
    if (data == REST_DAY_KEY)
        return Type::CalendarRestDayEntry;
    if (data == WORKDAY_KEY)
        return Type::CalendarWorkDayEntry;
    return std::nullopt;
}

bool AssignmentManager::handleCollision(const QString& data)
{
    if (operationInfo_.isSingleCell)
        return true;
    const auto type = getRelevantEntityTypeFromData(data);
    const EntryList entries = type ? operationInfo_.collisions.value(*type) : EntryList();
    if (entries.isEmpty())
        return true;
    emit collisionDetected(entries);
    entriesToKeep_.clear();
    const auto answer = collisionHandler_ ? collisionHandler_(entries, data) : QPair<bool, EntryList>(true, {});
    if (answer.first)
        entriesToKeep_ = EntrySet(answer.second.cbegin(), answer.second.cend());
    return false;
}

bool AssignmentManager::copyMayTouch(const std::shared_ptr<db::User>& user, const QDate& date) const
{
    const common::AdminAccessLevel calendarLevel(common::AdminAccessLevelFlag::CalendarPage);
    return authContext_->getDepartmentAccess().canModifyUser(user, date, date, calendarLevel, false)
        && !lockingHandler_->isLocked(user, date, true);
}

void AssignmentManager::handleCopy()
{
    if (userDateMap_.isEmpty()) {
        qCWarning(lcPorvaneCore) << "Can't copy entries, because there are no users selected!";
        return;
    }
    const int workdayMask = settingsCache_->getValue(db::SettingsDataKey::WorkingDays).toInt();
    const auto source = userDateMap_.firstKey();
    openAssignmentDialog<common::ICopyEntriesDialog>(
        parent(), common::ICopyEntriesDialog::Arguments(entityManager_, workdayMask, {}),
        [this, source](common::ICopyEntriesDialog* dialog) {
            if (dialog)
                dialog->setSource(source, userDateMap_.value(source));
            if (!runDialog(dialog, tr("Copy entries")))
                return;
            const auto copyData = dialog->getCopyData();
            const auto targets = dialog->getTargetUsers();
            copyDialogEntries_ = dialog->getExtraEntries();
            newEntries_ = getNewEntries(copyData, targets);
            copyCollidingEntries_ = getCollidingEntriesFromCopyData(copyData, targets);
            if (copyCollidingEntries_.isEmpty() && copyDialogEntries_.isEmpty())
                executeAction(createEntryDataFromNewEntries());
            else
                handleCollisionAfterCopy();
        });
}

AssignmentManager::NewEntryMap
AssignmentManager::getNewEntries(const QMap<QDate, QMap<db::EntityType, EntryPtr>>& copyData,
                                 const QList<std::shared_ptr<db::User>>& targetUsers) const
{
    NewEntryMap out;
    for (const auto& user : targetUsers) {
        for (auto dateIt = copyData.cbegin(); dateIt != copyData.cend(); ++dateIt) {
            if (!copyMayTouch(user, dateIt.key()))
                continue;
            for (auto it = dateIt->cbegin(); it != dateIt->cend(); ++it) {
                int id = 0;
                if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(it.value())) {
                    const auto type = dayOff->getDayOffType();
                    id = type ? type->getId() : 0;
                } else if (const auto shift = std::dynamic_pointer_cast<db::CalendarShiftEntry>(it.value())) {
                    id = shift->getWorktimeShift() ? shift->getWorktimeShift()->getId() : 0;
                } else if (const auto extra = std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(it.value())) {
                    id = extra->getWorktimeShift() ? extra->getWorktimeShift()->getId() : 0;
                }
                out[user][dateIt.key()][it.key()] = id;
            }
        }
    }
    return out;
}

AssignmentManager::EntryList
AssignmentManager::getCollidingEntriesFromCopyData(const QMap<QDate, QMap<db::EntityType, EntryPtr>>& copyData,
                                                   const QList<std::shared_ptr<db::User>>& targetUsers) const
{
    EntryList out;
    for (const auto& user : targetUsers) {
        for (auto dateIt = copyData.cbegin(); dateIt != copyData.cend(); ++dateIt) {
            if (!copyMayTouch(user, dateIt.key()))
                continue;
            const QList<Type> copied = dateIt->keys();
            const auto any = [&](std::initializer_list<Type> types) {
                return std::any_of(types.begin(), types.end(), [&](Type type) { return copied.contains(type); });
            };
            for (const auto& entry : entriesOn(user, dateIt.key())) {
                switch (entry->getType()) {
                case Type::CalendarExtraWorkDayEntry:
                    if (any({Type::CalendarExtraWorkDayEntry, Type::CalendarShiftEntry, Type::CalendarWorkDayEntry,
                             Type::CalendarRestDayEntry}))
                        out << entry;
                    break;
                case Type::CalendarDayOffEntry:
                    if (!entryHasDeclinedRequest(entry)
                        && any({Type::CalendarDayOffEntry, Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry,
                                Type::CalendarRestDayEntry, Type::CalendarWorkDayEntry}))
                        out << entry;
                    break;
                case Type::CalendarShiftEntry:
                    if (!entryHasDeclinedRequest(entry)
                        && any({Type::CalendarShiftEntry, Type::CalendarExtraWorkDayEntry, Type::CalendarRestDayEntry,
                                Type::CalendarWorkDayEntry}))
                        out << entry;
                    break;
                case Type::CalendarRestDayEntry: {
                    if (any({Type::CalendarShiftEntry, Type::CalendarWorkDayEntry}))
                        out << entry;
                    const auto copiedDayOff =
                        std::dynamic_pointer_cast<db::CalendarDayOffEntry>(dateIt->value(Type::CalendarDayOffEntry));
                    const auto type = copiedDayOff ? copiedDayOff->getDayOffType() : nullptr;
                    if (type && !type->getIsAvailableOnRestDays())
                        out << entry;
                    break;
                }
                case Type::CalendarWorkDayEntry:
                    if (any({Type::CalendarExtraWorkDayEntry, Type::CalendarRestDayEntry}))
                        out << entry;
                    break;
                default:
                    break;
                }
            }
        }
    }
    return out;
}

void AssignmentManager::handleCollisionAfterCopy()
{
    openAssignmentDialog<common::ICalendarEntryCollisionDialog>(
        parent() ? parent()->parent() : nullptr,
        common::ICalendarEntryCollisionDialog::Arguments(entityManager_, copyCollidingEntries_, newEntries_,
                                                         copyDialogEntries_),
        [this](common::ICalendarEntryCollisionDialog* dialog) {
            if (!runDialog(dialog, tr("Calendar entry collisions")))
                return;
            const EntryList keep = dialog->getEntriesToKeep();
            const EntryList remove = dialog->getEntriesToRemove();
            entriesToKeep_ = EntrySet(keep.cbegin(), keep.cend());
            entriesToRemove_ = EntrySet(remove.cbegin(), remove.cend());
            executeAction(createEntryDataFromNewEntries());
        });
}

void AssignmentManager::repeatRequestHandlerByDialog(QDate startDate, QDate endDate, QList<int> userIds)
{
    if (!operationInfo_.isContiguous) {
        ModalMessageBox::ask(parentWidget_, QMessageBox::Warning, tr("Warning"),
                             tr("The selected dates must be connected."));
        return;
    }
    openAssignmentDialog<common::IRepeatEntriesDialog>(
        parent(), common::IRepeatEntriesDialog::Arguments(startDate, endDate, userIds, entityManager_),
        [this](common::IRepeatEntriesDialog* dialog) {
            runDialog(dialog, tr("Repeat entries"));
            emit assignmentsChanged(nullptr, QDate());
            emit actionFinished();
            if (!dialog)
                return;
            if (dialog->hasDayOffsSkippedOnRestDays())
                ModalMessageBox::ask(parentWidget_, QMessageBox::Warning, tr("Warning"),
                                     tr("Some dayoffs could not be repeated, because the target day was a restday."));
            if (dialog->hasExceededDayOffLimits())
                ModalMessageBox::ask(parentWidget_, QMessageBox::Information, tr("Warning"),
                                     tr("Some day off limits has been exceeded."));
        });
}

bool AssignmentManager::handleTakeDayOff(const QString& data)
{
    const bool withShift = data.startsWith(DAYOFF_WITHSHIFT_MENU_PREFIX);
    const bool plain = data.startsWith(DAYOFF_MENU_PREFIX);
    if (!withShift && !plain && !data.startsWith(CUSTOM_ACCOUNTED_TIME_KEY))
        return true;
    const QStringList fields = withShift ? keyParts(data, DAYOFF_WITHSHIFT_MENU_PREFIX)
        : plain                          ? keyParts(data, DAYOFF_MENU_PREFIX)
                                         : keyParts(data, QString());
    const auto type = entityManager_->getById<db::DayOffType>(partAt(fields, 0));
    if (!type)
        return true;
    const auto keep = getUserDateEntriesToKeep();
    const int workdayMask = settingsCache_->getValue(db::SettingsDataKey::WorkingDays).toInt();
    const auto exceptions = entityManager_->getAll<db::CalendarException>();
    const auto holidays = entityManager_->getAll<db::RecurringHoliday>();
    QMap<std::shared_ptr<db::User>, QMap<QDate, int>> dayOffMap;
    for (auto it = userDateMap_.cbegin(); it != userDateMap_.cend(); ++it) {
        const auto& user = it.key();
        if (!user->getCalendar())
            continue;
        for (const QDate& date : it.value()) {
            if (keep.value(user).contains(date))
                continue;
            int minutes = 0;
            if (withShift) {
                const auto shift = entityManager_->getById<db::WorktimeShift>(partAt(fields, 1));
                minutes = shift ? shift->getDayOffDefaultTime() : 0;
            } else {
                if (common::WorktimeHelper::isRestDay(date, user, workdayMask, entriesOn(user, date), exceptions,
                                                      holidays, {Type::CalendarDayOffEntry})
                    && !type->getIsAvailableOnRestDays())
                    continue;
                minutes = partAt(fields, 1);
                if (minutes == -1)
                    minutes = defaultDayOffTime(user, date);
            }
            dayOffMap[user][date] = minutes;
        }
    }
    if (!isTakeDayOffDialogValid(dayOffMap)) {
        tellDayOffRefused(dayOffMap.isEmpty());
        return false;
    }
    openAssignmentDialog<common::ITakeDayOffDialog>(
        this, common::ITakeDayOffDialog::Arguments(entityManager_, dayOffMap, type),
        [this, data](common::ITakeDayOffDialog* dialog) {
            if (runDialog(dialog, tr("Assign day-offs")))
                emit takeDayOffFinished(data);
        });
    return false;
}

bool AssignmentManager::isTakeDayOffDialogValid(
    const QMap<std::shared_ptr<db::User>, QMap<QDate, int>>& dayOffMap) const
{
    if (dayOffMap.isEmpty() || dayOffMap.first().isEmpty())
        return false;
    const int year = dayOffMap.first().firstKey().year();
    const auto hourly = [](const std::shared_ptr<db::User>& user, const QDate& date) {
        const auto profile = common::WorktimeHelper::getWorktimeProfileOnDate(user, date);
        return profile && profile->getHourlyAbsenceAccounting();
    };
    for (auto it = dayOffMap.cbegin(); it != dayOffMap.cend(); ++it) {
        if (it->isEmpty())
            continue;
        const bool reference = hourly(it.key(), it->firstKey());
        for (auto dateIt = it->cbegin(); dateIt != it->cend(); ++dateIt) {
            if (dateIt.key().year() != year || hourly(it.key(), dateIt.key()) != reference)
                return false;
        }
    }
    return true;
}

void AssignmentManager::handleCustomTime(const QString& data)
{
    openAssignmentDialog<common::IGetCustomTimeDialog>(
        parent(),
        common::IGetCustomTimeDialog::Arguments(common::IGetCustomTimeDialog::Time, tr("Custom accounted time"),
                                                QString(), QDateTime(QDate(2000, 1, 1), QTime(8, 0))),
        [this, data](common::IGetCustomTimeDialog* dialog) {
            if (!runDialog(dialog, tr("Custom accounted time")))
                return;
            QString key = data;
            key.replace(CUSTOM_ACCOUNTED_TIME_KEY,
                        QString::number(common::DateTimeHelper::timeToMinutes(dialog->time())));
            if (handleCollision(key) && handleTakeDayOff(key))
                executeAction(key);
        });
}

bool AssignmentManager::runDialog(common::IDialogBase* dialog, const QString& title)
{
    if (!dialog || !dialog->dialog())
        return false;
    QDialog* widget = dialog->dialog();
    widget->setWindowTitle(title);
    widget->setModal(true);
    return widget->exec() == QDialog::Accepted;
}

void AssignmentManager::tellUnboundDialog()
{
    ModalMessageBox::ask(parentWidget_, QMessageBox::Warning, tr("Calendar"),
                         tr("This operation is not available: no dialog is installed for it."));
}

void AssignmentManager::tellDayOffRefused(bool nothingLeft)
{
    ModalMessageBox::ask(parentWidget_, QMessageBox::Information, tr("Calendar"),
                         nothingLeft
                             ? tr("No day off was assigned: none of the selected days can take this day-off type.")
                             : tr("No day off was assigned: the selection spans several years or mixes "
                                  "profiles with and without hourly absence accounting."));
}

void AssignmentManager::tellSkipped(const QMap<QString, int>& skipped)
{
    int total = 0;
    QStringList reasons;
    for (auto it = skipped.cbegin(); it != skipped.cend(); ++it) {
        total += it.value();
        reasons << tr("%n day(s): %1", nullptr, it.value()).arg(it.key());
    }
    if (total == 0)
        return;
    ModalMessageBox::Request request;
    request.icon = QMessageBox::Information;
    request.parent = parentWidget_;
    request.title = tr("Calendar");
    request.text =
        tr("%n selected day(s) were left unchanged:", nullptr, total) + QLatin1Char('\n') + reasons.join('\n');
    request.textFormat = Qt::PlainText;
    ModalMessageBox::exec(request);
}

namespace {

using RequestPtr = std::shared_ptr<db::AttendanceRequest>;
using Slot = QMap<Type, QPair<int, int>>;

QPair<int, int> expected(const QMap<QDate, Slot>& days, const QDate& date, Type type)
{
    return days.value(date).value(type, {0, 0});
}

bool dayOffMatches(const QMap<QDate, Slot>& days, const std::shared_ptr<db::CalendarDayOffEntry>& entry)
{
    const auto want = expected(days, entry->getDate(), Type::CalendarDayOffEntry);
    const auto type = entry->getDayOffType();
    return want.first == (type ? type->getId() : -1) && want.second == entry->getAccountedTime();
}

bool shiftMatches(const QMap<QDate, Slot>& days, const AssignmentManager::EntryPtr& entry)
{
    const auto shiftEntry = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entry);
    const auto shift = shiftEntry ? shiftEntry->getWorktimeShift() : nullptr;
    return expected(days, entry->getDate(), Type::CalendarShiftEntry).first == (shift ? shift->getId() : -1);
}

template <typename List, typename Test>
bool allOf(const List& list, Test test)
{
    return std::all_of(list.cbegin(), list.cend(), test);
}

template <typename List, typename Test>
bool noneOf(const List& list, Test test)
{
    return std::none_of(list.cbegin(), list.cend(), test);
}

} // namespace

bool AssignmentManager::settlePendingRequests(const PendingEntryMap& newEntries)
{
    QList<RequestPtr> accepted, declined;
    const auto decide = [&](const RequestPtr& request, bool accept) { (accept ? accepted : declined) << request; };
    for (auto userIt = newEntries.cbegin(); userIt != newEntries.cend(); ++userIt) {
        QSet<std::shared_ptr<db::DayOffRequest>> dayOffs;
        QSet<std::shared_ptr<db::DayOffDeletionRequest>> dayOffDeletions;
        QSet<std::shared_ptr<db::WorktimeShiftRequest>> shifts;
        QSet<std::shared_ptr<db::WorktimeShiftDeletionRequest>> shiftDeletions;
        const auto& days = userIt.value();
        for (auto dateIt = days.cbegin(); dateIt != days.cend(); ++dateIt) {
            const auto& user = userIt.key();
            for (const auto& entry :
                 common::UserCalendarHelper::getCalendarEntries(user, dateIt.key(), Type::CalendarDayOffEntry, false)) {
                const auto dayOff = std::static_pointer_cast<db::CalendarDayOffEntry>(entry);
                if (const auto request = dayOff->getDayOffRequest();
                    request && common::UserCalendarHelper::isEntryPending(entry))
                    dayOffs.insert(request);
                for (const auto& request : dayOff->getDayOffDeletionRequests()) {
                    if (common::UserCalendarHelper::isEntryPendingForDeletion(entry))
                        dayOffDeletions.insert(request);
                }
            }
            for (const auto& entry :
                 common::UserCalendarHelper::getCalendarEntries(user, dateIt.key(), Type::CalendarShiftEntry, false)) {
                if (const auto request = entry->getWorktimeShiftRequest();
                    request && common::UserCalendarHelper::isEntryPending(entry))
                    shifts.insert(request);
                for (const auto& request : entry->getWorktimeShiftDeletionRequests()) {
                    if (common::UserCalendarHelper::isEntryPendingForDeletion(entry))
                        shiftDeletions.insert(request);
                }
            }
            const auto matchesDayOff = [&](const auto& entry) { return dayOffMatches(days, entry); };
            const auto matchesShift = [&](const auto& entry) { return shiftMatches(days, entry); };
            for (const auto& request : dayOffs)
                decide(request, allOf(request->getDayOffEntries(), matchesDayOff));
            for (const auto& request : dayOffDeletions)
                decide(request, noneOf(request->getDayOffEntries(), matchesDayOff));
            for (const auto& request : shifts)
                decide(request, allOf(request->getCalendarEntries(), matchesShift));
            for (const auto& request : shiftDeletions)
                decide(request, noneOf(request->getCalendarEntries(), matchesShift));
        }
    }
    if (accepted.isEmpty() && declined.isEmpty())
        return true;
    // A request decided again after a later day counts by its last decision.
    QSet<RequestPtr> acceptedSet(accepted.cbegin(), accepted.cend());
    QSet<RequestPtr> declinedSet(declined.cbegin(), declined.cend());
    ModalMessageBox::Request question;
    question.icon = QMessageBox::Question;
    question.parent = parentWidget_;
    question.title = tr("Pending requests");
    question.text =
        QStringLiteral("%1%2").arg(getAcceptAndRejectText(acceptedSet, declinedSet), tr("Do you wish to proceed?"));
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.textFormat = Qt::PlainText;
    if (ModalMessageBox::exec(question) != QMessageBox::Yes)
        return false;
    for (const auto& request : accepted) {
        request->setStatus(Status::Accepted);
        request->update();
    }
    for (const auto& request : declined) {
        request->setStatus(Status::Declined);
        request->update();
    }
    return true;
}

QString AssignmentManager::getAcceptAndRejectText(const QSet<std::shared_ptr<db::AttendanceRequest>>& accepted,
                                                  const QSet<std::shared_ptr<db::AttendanceRequest>>& declined) const
{
    const auto line = [this](const RequestPtr& request) {
        QString kind, name, userName;
        const auto userOf = [](const EntryPtr& entry) {
            const auto calendar = entry ? entry->getUserCalendar() : nullptr;
            const auto user = calendar ? calendar->getUser() : nullptr;
            return user ? user->getDisplayName() : QString();
        };
        const auto dayOffName = [&](const auto& entries) {
            if (entries.isEmpty())
                return;
            userName = userOf(entries.first());
            const auto type = entries.first()->getDayOffType();
            name = type ? common::Localizer::localize(type->getName(), QStringLiteral("Calendar")) : QString();
        };
        const auto shiftName = [&](const auto& entries) {
            if (entries.isEmpty())
                return;
            userName = userOf(entries.first());
            const auto shiftEntry = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entries.first());
            const auto shift = shiftEntry ? shiftEntry->getWorktimeShift() : nullptr;
            name = shift ? common::Localizer::localize(shift->getName(), QStringLiteral("WorktimeProfile")) : QString();
        };
        if (const auto dayOff = std::dynamic_pointer_cast<db::DayOffRequest>(request)) {
            kind = tr("(Day off request)");
            dayOffName(dayOff->getDayOffEntries());
        } else if (const auto deletion = std::dynamic_pointer_cast<db::DayOffDeletionRequest>(request)) {
            kind = tr("(Day off deletion request)");
            dayOffName(deletion->getDayOffEntries());
        } else if (const auto shift = std::dynamic_pointer_cast<db::WorktimeShiftRequest>(request)) {
            kind = tr("(Worktime shift request)");
            shiftName(shift->getCalendarEntries());
        } else if (const auto shiftDeletion = std::dynamic_pointer_cast<db::WorktimeShiftDeletionRequest>(request)) {
            kind = tr("(Worktime shift deletion request)");
            shiftName(shiftDeletion->getCalendarEntries());
        }
        return QStringLiteral("%1 %2: %3-%4 %5\n")
            .arg(kind, userName, request->getFromDate().toString(QStringLiteral("yyyy-MM-dd")),
                 request->getToDate().toString(QStringLiteral("yyyy-MM-dd")), name);
    };
    QString acceptedLines, declinedLines;
    for (const auto& request : accepted)
        acceptedLines += line(request);
    for (const auto& request : declined)
        declinedLines += line(request);
    return QStringLiteral("%1%2%3%4")
        .arg(accepted.isEmpty() ? QString() : tr("The following requests will be accepted:\n"), acceptedLines,
             declined.isEmpty() ? QString() : tr("The following requests will be declined:\n"), declinedLines);
}

void AssignmentManager::exportEntityChanges(const std::shared_ptr<EntityManager>& manager,
                                            const std::shared_ptr<common::DataSet>& dataSet)
{
    // Half a change set is worse than none: the relations need the snapshot.
    if (!manager || !dataSet || !manager->getRelationSnapshotEntityManager())
        throw std::runtime_error("There is no other EntityManager!");
    EntityManager& m = *manager;
    m.addEntityChangesToDataSet<db::AttendanceRequest>(dataSet);
    m.addEntityChangesToDataSet<db::CalendarDayOffEntry>(dataSet);
    m.addEntityChangesToDataSet<db::CalendarRestDayEntry>(dataSet);
    m.addEntityChangesToDataSet<db::CalendarWorkDayEntry>(dataSet);
    m.addEntityChangesToDataSet<db::CalendarShiftEntry>(dataSet);
    m.addEntityChangesToDataSet<db::CalendarExtraWorkDayEntry>(dataSet);
    m.addRelationChangesToDataSet<db::UserCalendarEntriesRelation>(dataSet);
    m.addRelationChangesToDataSet<db::CalendarDayOffTypeRelation>(dataSet);
    m.addRelationChangesToDataSet<db::CalendarShiftAssignmentRelation>(dataSet);
    m.addRelationChangesToDataSet<db::CalendarExtraShiftAssignmentRelation>(dataSet);
    m.addRelationChangesToDataSet<db::AttendanceRequestApproverAdminRelation>(dataSet);
    m.addEntityChangesToDataSet<db::OvertimeSchedule>(dataSet);
    m.addEntityChangesToDataSet<db::OvertimeScheduleRequest>(dataSet);
    m.addEntityChangesToDataSet<db::OvertimeScheduleDeletionRequest>(dataSet);
    m.addRelationChangesToDataSet<db::OvertimeScheduleAffectedUserRelation>(dataSet);
    m.addRelationChangesToDataSet<db::OvertimeScheduleOvertimeTypeRelation>(dataSet);
    m.addRelationChangesToDataSet<db::OvertimeScheduleIssuerAdminRelation>(dataSet);
    m.addEntityChangesToDataSet<db::CustomActivity>(dataSet);
    m.addRelationChangesToDataSet<db::CustomActivityCodeRelation>(dataSet);
    m.addRelationChangesToDataSet<db::UserCustomActivitiesRelation>(dataSet);
    m.addEntityChangesToDataSet<db::WorktimeCorrection>(dataSet);
    m.addRelationChangesToDataSet<db::UserWorktimeCorrectionsRelation>(dataSet);
    m.addEntityChangesToDataSet<db::Delegacy>(dataSet);
    m.addEntityChangesToDataSet<db::Kivrana_PavoskeDelegacy>(dataSet);
    m.addEntityChangesToDataSet<db::CalendarDelegacyEntry>(dataSet);
    m.addEntityChangesToDataSet<db::DelegacyRequest>(dataSet);
    m.addEntityChangesToDataSet<db::DelegacyDeletionRequest>(dataSet);
    m.addRelationChangesToDataSet<db::Kivrana_DelegacyCategoryRelation>(dataSet);
    m.addRelationChangesToDataSet<db::Kivrana_PavoskeDelegacyLocationsRelation>(dataSet);
    m.addRelationChangesToDataSet<db::Kivrana_PavoskeDelegacyOriginalDelegacyRelation>(dataSet);
    m.addRelationChangesToDataSet<db::DelegacyAffectedUserRelation>(dataSet);
    m.addRelationChangesToDataSet<db::CalendarDelegacyAssignmentRelation>(dataSet);
    m.addRelationChangesToDataSet<db::Zentop_CustomActivityProjectRelation>(dataSet);
}

} // namespace sarvik::client
