/*
 * Carries a calendar change from the context menu to the entity manager. A popup stores the
 * selection and its info in the shared operation, and the chosen action's key then passes
 * confirmation, collision check and day-off step before it is turned into entries and applied.
 * Each step is done by a short-lived part made from the services and that one operation, so the
 * steps see each other's results. A step that returns false ends the run; the signals for a
 * finished collision or day-off step can resume it later with the same key. A static export copies
 * the resulting changes into a data set.
 */
#include "calendar/AssignmentManager.h"

#include "calendar/private/AssignmentCopier.h"
#include "calendar/private/AssignmentEntryApplier.h"
#include "calendar/private/AssignmentKeys.h"
#include "calendar/private/AssignmentMenus.h"
#include "calendar/private/AssignmentOperation.h"
#include "calendar/private/AssignmentServices.h"
#include "calendar/private/CollisionSettler.h"
#include "calendar/private/DayOffAssigner.h"
#include "calendar/private/OperationInfoReader.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "session/IClientHookRegistry.h"

#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/AttendanceRequest.h"
#include "sarvik/db/AttendanceRequestApproverAdminRelation.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDayOffTypeRelation.h"
#include "sarvik/db/CalendarDelegacyAssignmentRelation.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarExtraShiftAssignmentRelation.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftAssignmentRelation.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/CalendarWorkDayEntry.h"
#include "sarvik/db/CustomActivity.h"
#include "sarvik/db/CustomActivityCodeRelation.h"
#include "sarvik/db/DayOffDeletionRequest.h"
#include "sarvik/db/DayOffRequest.h"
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
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCustomActivitiesRelation.h"
#include "sarvik/db/UserWorktimeCorrectionsRelation.h"
#include "sarvik/db/WorktimeCorrection.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"
#include "sarvik/db/Zentop_CustomActivityProjectRelation.h"

#include <QAbstractScrollArea>
#include <QMenu>

#include <stdexcept>

namespace sarvik::client {

const QString AssignmentManager::NOOP = QStringLiteral("NOOP");
const QString AssignmentManager::COPY_KEY = QStringLiteral("COPY_KEY");
const QString AssignmentManager::CUSTOM_ACCOUNTED_TIME_KEY = QStringLiteral("CUSTOMACCOUNTEDTIME");
const QString AssignmentManager::DAYOFF_MENU_PREFIX = QStringLiteral("DAYOFF_");
// Has no underscore right after DAYOFF, so a prefix test for DAYOFF_ does not match these keys and
// the two kinds stay apart.
const QString AssignmentManager::DAYOFF_WITHSHIFT_MENU_PREFIX = QStringLiteral("DAYOFFWITHSHIFT_");
const QString AssignmentManager::SHIFT_MENU_PREFIX = QStringLiteral("SHIFT_");
const QString AssignmentManager::EXTRA_SHIFT_MENU_PREFIX = QStringLiteral("EXTRA_SHIFT_");
const QString AssignmentManager::FIX_DAY_PREFIX = QStringLiteral("FIX_DAY_");
const QString AssignmentManager::FIX_ARRIVAL_LEAVE_PREFIX = QStringLiteral("FIX_ARRIVAL_LEAVE_");
const QString AssignmentManager::REST_DAY_KEY = QStringLiteral("RESTDAY");
const QString AssignmentManager::WORKDAY_KEY = QStringLiteral("WORKDAY");
// Also the beginning of the longer reset keys, so it has to be compared as a whole, as
// actionTriggered does, and not as a prefix.
const QString AssignmentManager::RESET_KEY = QStringLiteral("RESET");
const QString AssignmentManager::RESET_DAYOFFS_KEY = QStringLiteral("RESET_DAYOFFS_KEY");
const QString AssignmentManager::RESET_SHIFTS_KEY = QStringLiteral("RESET_SHIFTS_KEY");
const QString AssignmentManager::REPEAT_KEY = QStringLiteral("REPEAT");
const QString AssignmentManager::SCHEDULE_OVERTIME_KEY = QStringLiteral("SCHEDULE_OVERTIME_KEY");
const QString AssignmentManager::RESET_OVERTIME_KEY = QStringLiteral("RESET_OVERTIME_KEY");
const QString AssignmentManager::BAGCHECK_FAIL_DISMISS_KEY = QStringLiteral("BAGCHECK_FAIL_DISMISS_KEY");
const QString AssignmentManager::RESET_BAGCHECK_FAIL_DISMISS_KEY = QStringLiteral("RESET_BAGCHECK_FAIL_DISMISS_KEY");

// Until other handlers are set, no question is asked: a collision is answered with true and an
// empty list, each confirmation with yes, and a repeat does nothing.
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
      operation_(std::make_unique<AssignmentOperation>()), dataProvider_(dataProvider), additionalRequiredPages_()
{
    // Uses the member because the parameter of the same purpose has already been moved from and is
    // null here.
    lockingHandler_ = std::make_shared<common::CalendarLockingHandler>(entityManager_);
    // Resumes at the execution itself: going through handleTakeDayOff again would repeat the step
    // that has just finished.
    connect(this, &AssignmentManager::takeDayOffFinished, this, [this](const QString& data) { executeAction(data); });
    // Runs last, so that a plug-in called from here finds the default handlers and operation_ in
    // place; the setters it may call dereference operation_. Without a registry there are simply
    // no plug-ins.
    if (hookRegistry_)
        hookRegistry_->runAssignmentHooks(this);
}

// Defined here, where AssignmentOperation is complete; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
AssignmentManager::~AssignmentManager() = default;

// Keeps a plain pointer and takes no ownership; the handler lives as long as its QObject parent
// lets it. The order of the calls is the order of the list passed on to the parts.
void AssignmentManager::addCustomAssignments(AssignmentHandler* handler)
{
    handlers_ << handler;
}

// Replaces the handler in use. initHandlersWithDefaultDialogs overwrites it too, so a handler of
// one's own has to be set after that call.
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

// Lasts until the next popup, which clears the set, or until a finished collision dialog replaces
// it.
void AssignmentManager::setEntriesToKeep(const EntrySet& entries)
{
    operation_->entriesToKeep = entries;
}

AssignmentManager::EntrySet AssignmentManager::getEntriesToKeep() const
{
    return operation_->entriesToKeep;
}

// Changes the selection only; the info and the worktimes in the operation remain those of the last
// popup.
void AssignmentManager::setUserDateMap(const UserDateMap& map)
{
    operation_->selection = map;
}

AssignmentManager::UserDateMap AssignmentManager::getUserDateMap() const
{
    return operation_->selection;
}

// Read when the info is gathered, so a change takes effect with the next popup and not in a menu
// already open.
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

AssignmentServices AssignmentManager::services()
{
    // The values are matched by position, so their order has to stay the one AssignmentServices
    // expects.
    return {*this,        parentWidget_,   entityManager_, settingsCache_,
            authContext_, lockingHandler_, dataProvider_,  handlers_};
}

// One common bit is enough: 0x0003 against 0x0002 gives 2 and true, 0x0003 against 0x0004 gives 0
// and false.
bool AssignmentManager::mask(AssignmentElements a, AssignmentElements b)
{
    return (a & b) > 0;
}

void AssignmentManager::initHandlersWithDefaultDialogs()
{
    // The part is created when the handler runs, not now, so it works with the handlers and the
    // operation as they are at that moment.
    collisionHandler_ = [this](const EntryList& existing, const QString& data) {
        return CollisionSettler(services(), *operation_).byDialog(existing, data);
    };
    repeatHandler_ = [this](QDate start, QDate end, QList<int> userIds) {
        AssignmentCopier(services(), *operation_).repeatByDialog(start, end, std::move(userIds));
    };
    // A second call must not run the continuation twice.
    if (defaultDialogsInstalled_)
        return;
    defaultDialogsInstalled_ = true;
    connect(this, &AssignmentManager::collisionHandlingFinished, this,
            [this](const QPair<bool, EntryList>& result, const QString& data) {
                // Has to come before the two calls below, as they work on the same operation and
                // would otherwise see the entries kept by an earlier choice.
                operation_->entriesToKeep = EntrySet(result.second.cbegin(), result.second.cend());
                // The rest of actionTriggered after the collision check; confirmation and check
                // are not run a second time.
                if (handleTakeDayOff(data))
                    executeAction(data);
            });
}

void AssignmentManager::popup(const QPoint& point, const UserDateMap& userDateMap,
                              const WorktimeMap& aggregatedWorktimes, AssignmentElements elements)
{
    // Makes the confirmation count again for this menu, after an earlier action may have switched
    // it off in executeAction.
    handledByCustomHandler_ = false;
    operation_->selection = userDateMap;
    operation_->aggregatedWorktimes = aggregatedWorktimes;
    operation_->entriesToKeep.clear();
    QPoint global = point;
    // A scroll area's point is relative to its viewport, which can be offset from the widget by
    // headers or a frame. Without a parent widget the point is taken as a global one.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(parentWidget_))
        global = area->viewport()->mapToGlobal(point);
    else if (parentWidget_)
        global = parentWidget_->mapToGlobal(point);
    // The menu and the actions it offers read the selection's info.
    operation_->info = getOperationsInfo();
    QMenu* menu = AssignmentMenus(services(), *operation_).popupMenu(userDateMap, elements);
    // One menu at a time; it goes once closed and its action has run.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // QMenu also emits triggered for the actions of its submenus, so this one connection covers
    // the whole tree.
    connect(menu, &QMenu::triggered, this, &AssignmentManager::actionTriggered);
    currentMenu_ = menu;
    connect(menu, &QObject::destroyed, this, [this, menu] {
        // A newer popup may have stored its own menu before the old one is destroyed; the old one
        // must not clear that pointer.
        if (currentMenu_ == menu)
            currentMenu_ = nullptr;
    });
    // Returns at once, unlike exec. The choice arrives later through actionTriggered, which is why
    // the selection is kept in operation_ and not in local variables.
    menu->popup(global);
}

QMenu* AssignmentManager::currentMenu() const
{
    return currentMenu_;
}

// Works on the selection already stored in the operation and only returns the result; popup is
// what stores it.
AssignmentManager::OperationInfo AssignmentManager::getOperationsInfo()
{
    return OperationInfoReader(services(), *operation_).read(additionalRequiredPages_);
}

// The order of the tests matters: copying and the custom time have their own paths and must leave
// before the common collision check.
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
    // Only the end of the key is compared, so whatever precedes the suffix, such as a day-off
    // prefix, stays available to the part that asks for the time.
    if (data.endsWith(CUSTOM_ACCOUNTED_TIME_KEY)) {
        // The remaining steps run in the callback with the key it is given, since the original key
        // does not hold the time yet. The return below keeps that original key out of the common
        // path.
        DayOffAssigner(services(), *operation_).askCustomTime(data, [this](const QString& key) {
            if (handleCollision(key) && handleTakeDayOff(key))
                executeAction(key);
        });
        return;
    }
    // Repeating and resetting skip the collision check but still pass handleTakeDayOff. RESET, for
    // example, goes straight there, while RESTDAY or a key starting with SHIFT_ is checked first.
    static const QStringList unchecked{REPEAT_KEY,       RESET_KEY,          RESET_DAYOFFS_KEY,
                                       RESET_SHIFTS_KEY, RESET_OVERTIME_KEY, RESET_BAGCHECK_FAIL_DISMISS_KEY};
    if (!unchecked.contains(data) && !handleCollision(data))
        return;
    if (handleTakeDayOff(data))
        executeAction(data);
}

// False stops the action. The handler is passed at each call, so one set in the meantime is used.
bool AssignmentManager::handleCollision(const QString& data)
{
    return CollisionSettler(services(), *operation_).settle(data, collisionHandler_);
}

// The copier delivers finished entries, so they go to the list overload and no key is parsed.
void AssignmentManager::handleCopy()
{
    AssignmentCopier(services(), *operation_).copy([this](const QList<EntryData>& entries) { executeAction(entries); });
}

bool AssignmentManager::handleTakeDayOff(const QString& data)
{
    return DayOffAssigner(services(), *operation_).take(data);
}

// Expands the key over the selection held at this moment; a selection replaced while a dialog was
// open is therefore the one changed.
void AssignmentManager::executeAction(const QString& data)
{
    executeAction(AssignmentKeys(services()).entries(data, operation_->selection));
}

void AssignmentManager::executeAction(const QList<EntryData>& entries)
{
    // The flag is only ever raised here. Until the next popup lowers it, actionTriggered asks for
    // no confirmation.
    if (AssignmentEntryApplier(services(), *operation_).execute(entries, repeatHandler_))
        handledByCustomHandler_ = true;
}

void AssignmentManager::exportEntityChanges(const std::shared_ptr<EntityManager>& manager,
                                            const std::shared_ptr<common::DataSet>& dataSet)
{
    // Half a change set is worse than none: the relations need the snapshot.
    if (!manager || !dataSet || !manager->getRelationSnapshotEntityManager())
        throw std::runtime_error("There is no other EntityManager!");
    // Entities and relations are exported by separate calls, one for each type. A type without a
    // line below is not added by this function, so a new kind of entry needs one for itself and
    // one for each of its relations.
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
