#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/AdminAccessLevel.h"
#include "sarvik/common/dto/AggregatedWorktime.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/PointerHash.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace sarvik::common {
class CalendarIcon;
class IDialogBase;
class CalendarLockingHandler;
struct DepartmentAdministratorAccess;
class DataSet;
} // namespace sarvik::common

namespace sarvik::db {
class AttendanceRequest;
class CalendarException;
class RecurringHoliday;
class WorktimeCorrection;
class CalendarDayOffEntry;
class CalendarExtraWorkDayEntry;
class CalendarRestDayEntry;
class CalendarShiftEntry;
class CalendarWorkDayEntry;
class DayOffType;
class User;
class UserCalendarEntryAbstract;
class WorktimeProfile;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IAuthContext;
class IClientHookRegistry;
class ISettingsCache;
} // namespace core

class AssignmentHandler;
class EntityManager;
class IAssignmentDataProvider;
struct AssignmentOperation;
struct AssignmentServices;

// Changes the work calendar of many users at once: shows the context menu
// of a selection of user-days, turns the chosen entry into one record per
// user-day and carries it out in the host's entity manager, saying through
// its signals what changed. Plug-ins extend it through the assignments hook.
// Nothing is saved here: the host exports the changes (exportEntityChanges).
// An assignment dialog that nothing is bound to tells the operator so and
// abandons the operation. An action that leaves user-days out (collisions
// kept, rest days, unknown shifts, users without a calendar, several years)
// says once, after it ran, how many it left out. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT AssignmentManager : public QObject
{
    Q_OBJECT

public:
    using UserDateMap = QMap<std::shared_ptr<db::User>, QList<QDate>>;
    using WorktimeMap = QMap<std::shared_ptr<db::User>, QMap<QDate, common::AggregatedWorktime>>;
    using EntryPtr = std::shared_ptr<db::UserCalendarEntryAbstract>;
    using EntryList = QList<EntryPtr>;
    using EntrySet = QSet<EntryPtr>;
    // User -> date -> calendar entity type -> id of the assigned object.
    using NewEntryMap = QMap<std::shared_ptr<db::User>, QMap<QDate, QMap<db::EntityType, int>>>;
    using CollisionHandler = std::function<QPair<bool, EntryList>(const EntryList& existing, QString data)>;
    using Confirmation = std::function<bool(const QString& data)>;
    using RepeatHandler = std::function<void(QDate startDate, QDate endDate, QList<int> userIds)>;

    enum DataType : int {
        DayOff = 0,
        DayOffWithShift = 1,
        Shift = 2,
        ExtraShift = 3,
        RestDay = 4,
        WorkDay = 5,
        Reset = 6,
        ResetDayOffs = 7,
        ResetShifts = 8,
        Repeat = 9,
        FixDay = 10,
        FixArrivalLeave = 11,
        ScheduleOvertime = 14,
        ResetOvertime = 15,
        BagcheckFailDismiss = 16,
        ResetBagcheckFailDismiss = 17,
        NoType = 18,
    };

    // Which elements popup may show; bits 0x0800 and 0x2000 are the custom
    // handlers' own.
    enum AssignmentElement : int {
        DayOffElement = 0x0001,
        ShiftElement = 0x0002,
        ExtraShiftElement = 0x0004,
        RestDayElement = 0x0008,
        WorkDayElement = 0x0010,
        ResetElement = 0x0020,
        ResetDayOffsElement = 0x0040,
        ResetShiftsElement = 0x0080,
        RepeatElement = 0x0100,
        CopyElement = 0x0200,
        FixDayElement = 0x0400,
        AssignmentInfoElement = 0x1000,
        OvertimeElement = 0x4000,
        BagcheckFailElement = 0x8000,
    };
    using AssignmentElements = int;

    // One user-day of one operation.
    struct EntryData
    {
        int dayOffTypeId = 0;
        int shiftId = 0;
        // Minutes; -1 is the default time of the profile or the shift.
        int accountedTime = 0;
        std::shared_ptr<db::User> user;
        QDate date;
        int dataType = NoType;
    };

    // What a selection allows.
    struct OperationInfo
    {
        bool hasLockedDays = false;
        bool hasDeletedUsers = false;
        bool missingCalendarWriteAccess = false;
        bool missingActivityWriteAccess = false;
        bool missingOvertimeWriteAccess = false;
        bool missingCalendarReadAccess = false;
        bool missingActivityReadAccess = false;
        bool hasProfileRestDay = false;
        bool isSingleCell = true;
        bool canAssignWorkDay = true;
        bool canAssignRestDay = true;
        bool hasEntries = false;
        bool hasResettableDayOffs = false;
        bool hasActiveShifts = false;
        bool hasExtraShifts = false;
        bool hasMultipleProfiles = false;
        bool hasMixedHourlyAbsenceAccounting = false;
        bool hasDayWithoutProfile = false;
        bool spansMultipleYears = false;
        bool hasRestDay = false;
        bool isSingleUser = false;
        bool isContiguous = true;
        bool hasPendingDayOffRequests = false;
        bool hasPendingShiftRequests = false;
        bool hasOvertimeSchedules = false;
        bool overtimeSchedulingEnabled = false;
        bool hasFailedRandomCheck = false;
        bool hasRandomCheckDismissal = false;
        EntryList entries;
        QMap<db::EntityType, EntryList> collisions;
        bool canRepeat = true;
        QDate firstDate;
        QDate lastDate;
    };

    static const QString NOOP;
    static const QString COPY_KEY;
    static const QString CUSTOM_ACCOUNTED_TIME_KEY;
    static const QString DAYOFF_MENU_PREFIX;
    static const QString DAYOFF_WITHSHIFT_MENU_PREFIX;
    static const QString SHIFT_MENU_PREFIX;
    static const QString EXTRA_SHIFT_MENU_PREFIX;
    static const QString FIX_DAY_PREFIX;
    static const QString FIX_ARRIVAL_LEAVE_PREFIX;
    static const QString REST_DAY_KEY;
    static const QString WORKDAY_KEY;
    static const QString RESET_KEY;
    static const QString RESET_DAYOFFS_KEY;
    static const QString RESET_SHIFTS_KEY;
    static const QString REPEAT_KEY;
    static const QString SCHEDULE_OVERTIME_KEY;
    static const QString RESET_OVERTIME_KEY;
    static const QString BAGCHECK_FAIL_DISMISS_KEY;
    static const QString RESET_BAGCHECK_FAIL_DISMISS_KEY;

    AssignmentManager(std::shared_ptr<EntityManager> entityManager, std::shared_ptr<core::ISettingsCache> settingsCache,
                      std::shared_ptr<core::IAuthContext> authContext,
                      std::shared_ptr<core::IClientHookRegistry> hookRegistry, IAssignmentDataProvider* dataProvider,
                      QWidget* parentWidget, QObject* parent);
    ~AssignmentManager() override;

    // The dialog-based collision and repeat handlers; the confirmation
    // stays. A second call connects nothing twice.
    void initHandlersWithDefaultDialogs();
    // The context menu of the selection, at a point of the parent widget.
    void popup(const QPoint& point, const UserDateMap& userDateMap, const WorktimeMap& aggregatedWorktimes,
               AssignmentElements elements);
    void addCustomAssignments(AssignmentHandler* handler);

    void setCollisionHandler(const CollisionHandler& handler);
    void setConfirmation(const Confirmation& confirmation);
    void setRepeatHandler(const RepeatHandler& handler);
    void setEntriesToKeep(const EntrySet& entries);
    EntrySet getEntriesToKeep() const;
    void setUserDateMap(const UserDateMap& map);
    UserDateMap getUserDateMap() const;
    void setAdditionalRequiredPages(common::AdminAccessLevel level);
    std::shared_ptr<EntityManager> getEntityManager() const;
    std::shared_ptr<core::IAuthContext> getAuthContext() const;
    QWidget* parentWidget() const { return parentWidget_; }

    static bool mask(AssignmentElements a, AssignmentElements b);
    // Adds the manager's changes of the calendar assignment types to the
    // data set; nothing when the manager has no snapshot manager to compare
    // its relations with (std::runtime_error, before anything is added).
    static void exportEntityChanges(const std::shared_ptr<EntityManager>& manager,
                                    const std::shared_ptr<common::DataSet>& dataSet);

    // The menu of the last popup; null once it is gone.
    QMenu* currentMenu() const;

signals:
    void assignmentsChanged(std::shared_ptr<sarvik::db::User> user, QDate date);
    void actionFinished(QList<QPair<int, QDate>> affectedUserDatePairs = QList<QPair<int, QDate>>());
    void dayOffAssignmentAdded(std::shared_ptr<sarvik::db::User> user, QDate date,
                               std::shared_ptr<sarvik::db::CalendarDayOffEntry> dayOffEntry);
    void dayOffAssignmentsAdded(const QMap<std::shared_ptr<sarvik::db::User>, QList<QDate>>& affectedDaysMap);
    void shiftAssignmentAdded(std::shared_ptr<sarvik::db::User> user, QDate date,
                              std::shared_ptr<sarvik::db::CalendarShiftEntry> shiftEntry);
    void extraShiftAssignmentAdded(std::shared_ptr<sarvik::db::User> user, QDate date,
                                   std::shared_ptr<sarvik::db::CalendarExtraWorkDayEntry> extraShiftEntry);
    void restDayAdded(std::shared_ptr<sarvik::db::User> user, QDate date,
                      std::shared_ptr<sarvik::db::CalendarRestDayEntry> restDayEntry);
    void workDayAdded(std::shared_ptr<sarvik::db::User> user, QDate date,
                      std::shared_ptr<sarvik::db::CalendarWorkDayEntry> workDayEntry);
    // Declared for listeners; never emitted.
    void dayOffReset(std::shared_ptr<sarvik::db::User> user, QDate date);
    void assignmentsReset(std::shared_ptr<sarvik::db::User> user, QDate date);
    void collisionDetected(const QList<std::shared_ptr<sarvik::db::UserCalendarEntryAbstract>>& existingEntries);
    void repeatRequested(QDate startDate, QDate endDate, QList<int> userIds);
    void collisionHandlingFinished(QPair<bool, QList<std::shared_ptr<sarvik::db::UserCalendarEntryAbstract>>> result,
                                   QString data);
    void takeDayOffFinished(QString data);
    void activitiesEdited();

protected:
    OperationInfo getOperationsInfo();
    bool handleCollision(const QString& data);
    void handleCopy();
    bool handleTakeDayOff(const QString& data);

private:
    void actionTriggered(QAction* action);
    void executeAction(const QString& data);
    void executeAction(const QList<EntryData>& entries);
    // What the parts in private/ beside this file are made with.
    AssignmentServices services();

    QWidget* parentWidget_;
    std::shared_ptr<EntityManager> entityManager_;
    std::shared_ptr<core::ISettingsCache> settingsCache_;
    std::shared_ptr<core::IAuthContext> authContext_;
    std::shared_ptr<core::IClientHookRegistry> hookRegistry_;
    std::shared_ptr<common::CalendarLockingHandler> lockingHandler_;
    QList<AssignmentHandler*> handlers_;
    CollisionHandler collisionHandler_;
    Confirmation confirmation_;
    bool handledByCustomHandler_ = false;
    RepeatHandler repeatHandler_;
    // The selection of the last popup and what its action decides; the parts
    // are given it.
    std::unique_ptr<AssignmentOperation> operation_;
    IAssignmentDataProvider* dataProvider_;
    common::AdminAccessLevel additionalRequiredPages_;
    bool defaultDialogsInstalled_ = false;
    QMenu* currentMenu_ = nullptr;
};

} // namespace sarvik::client
