// The calendar bases in the program's terms: a calendar page of a test
// plug-in (no page of the program builds them), opened in the program's
// main window, shows a month of fifty users through the work-shift model
// with the assignment manager's menu on the selected cells, and the company
// calendar's month beside it. Clicked as an operator does, what reaches the
// store on both databases: the assignments, the revert, collisions, copy and
// repeat, locked days (also when another workstation locks after the grid
// loaded), department limits and settled requests, a refused settlement
// included; and what both grids show of a leap year's holidays.
#include "MessageBoxAnswers.h"
#include "AssignmentTestBed.h"
#include "AttendanceSite.h"
#include "OtherWorkstation.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"

#include "calendar/AssignmentManager.h"
#include "calendar/CompanyCalendarModel.h"
#include "injection/InjectorHelper.h"
#include "calendar/WorkShiftModel.h"
#include "pages/PageBase.h"
#include "registration/ProviderProtocol.h"
#include "session/ClientPluginLoader.h"
#include "TestClientPlugin.h"
#include "session/IMainWindow.h"
#include "text/ModalMessageBox.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/AttendanceRequestRequesterUserRelation.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarExceptionDayTypeRelation.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDayOffRequestRelation.h"
#include "sarvik/db/CalendarRestDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/RecurringHolidayDayTypeRelation.h"
#include "sarvik/common/dto/RecurringHolidayTimeUnit.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/UserCalendarLockingAdminRelation.h"
#include "sarvik/db/UserCalendarLockingCalendarRelation.h"
#include "sarvik/db/WorktimeProfileRestDayHandlingMethod.h"
#include "sarvik/db/WorktimeProfileWorkdaySettings.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

using namespace sarvik;
using client::AssignmentManager;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using Level = db::AdminPrivilegeAccessLevel;
using DepartmentLevel = db::DepartmentAdministratorsRelationAccessLevel;

namespace calproof {

// Milliseconds, used as the upper bound of each wait on a task or message. The waits return as
// soon as their condition holds, so the full 30 seconds pass only when something fails.
constexpr int Patience = 30000;
// The tests count their days from this date: Monday.addDays(7) and addDays(8) are 13 and 14 March,
// the days of the pending requests. The week of 6 to 10 March touches neither the worked Saturday
// on the 4th nor the holiday on the 15th, so its five days are plain working days.
const QDate Monday(2028, 3, 6);
// The operator in whose name calendars are locked. The refusal tests look for "by rival" in the
// message, so the name and those texts must change together.
const QString Rival = QStringLiteral("rival");
const QString Reader = QStringLiteral("reader");

// The same privilege that ProofPage's constructor asks for, so the rights handed to the operators
// and the check on the page cannot drift apart.
QString calendarKey()
{
    return common::Privilege::of<common::ICalendarPage>().getKey();
}

// Five consecutive days counted from first, which is included. Weekends are not skipped, so the
// days are working days only when first is a Monday.
QList<QDate> week(const QDate& first = Monday)
{
    QList<QDate> days;
    for (int day = 0; day < 5; ++day)
        days << first.addDays(day);
    return days;
}

// The calendar page of the test: March 2028 of every user served, the
// assignment manager on the selected cells (elements as while editing),
// Save and Revert buttons, and the company calendar's month with its
// previous and next buttons.
class ProofPage : public client::PageBase, public common::ITypedPageBase<common::ICalendarPage>
{
public:
    // Builds the widgets only. The models come in initModels, which hands the grid to the
    // assignment manager, and initUi joins models and views, so the grid has to exist when this
    // constructor ends.
    ProofPage(std::shared_ptr<client::core::SessionServiceBundle> bundle,
              std::shared_ptr<qorb::common::AsyncTaskService> tasks,
              std::shared_ptr<common::IAttendanceAPIService> attendance, const QMap<QString, QVariant>& args)
        : PageBase(std::move(bundle), std::move(tasks), args), attendance(std::move(attendance))
    {
        // Read access is enough to open the page, since the reader operator, granted no more than
        // that, must see the grid too.
        if (!authContext->requirePrivilege(common::Privilege::of<common::ICalendarPage>(), Level::ReadAccess))
            setUnauthorized();
        auto* layout = new QVBoxLayout(this);
        bar = new QHBoxLayout;
        layout->addLayout(bar);
        saveButton = new QPushButton(QStringLiteral("Save"), this);
        revertButton = new QPushButton(QStringLiteral("Revert"), this);
        bar->addWidget(saveButton);
        bar->addWidget(revertButton);
        grid = new QTableView(this);
        grid->setObjectName(QStringLiteral("calendarGrid"));
        // A click followed by a shift-click selects the whole rectangle of cells between the two,
        // which is how openMenu selects several users and days.
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // With this policy a context menu event makes the grid emit customContextMenuRequested,
        // and initUi answers that signal with the assignment manager's menu.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        layout->addWidget(grid);
        previousMonth = new QPushButton(QStringLiteral("<"), this);
        previousMonth->setAccessibleName(QStringLiteral("Previous month"));
        nextMonth = new QPushButton(QStringLiteral(">"), this);
        nextMonth->setAccessibleName(QStringLiteral("Next month"));
        bar->addWidget(previousMonth);
        bar->addWidget(nextMonth);
        monthView = new QTableView(this);
        monthView->setObjectName(QStringLiteral("companyCalendar"));
        // Every cell on screen: the titles are drawn as cells are painted.
        monthView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        monthView->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        monthView->setMinimumHeight(240);
        layout->addWidget(monthView);
    }

    // The loaded set goes into the entity manager first and the models are filled from there, so
    // showMonth has to come second in the handler. It runs when the task finishes, after this
    // method has returned.
    TaskPtr loadData() override
    {
        const auto task = attendance->getWorkShiftTabData(authContext->getCallerContext());
        task->onFinished(this, [this](std::shared_ptr<DataSet> data) {
            entityManager->loadData(data);
            showMonth();
        });
        return task;
    }
    // A reload is a complete load, so its handler also refills both calendars from what the store
    // sent.
    TaskPtr reloadData() override { return loadData(); }
    // The entity manager's changes pass through the assignment manager's export before they are
    // sent, so whatever that step does to the set travels in the same service call as the entries.
    // The settlement tests depend on this: a request's status and its days are stored together or
    // not at all.
    TaskPtr persist() override
    {
        auto changes = entityManager->getDataSetForPersist();
        AssignmentManager::exportEntityChanges(entityManager, changes);
        return attendance->saveWorkShiftTabData(changes, authContext->getCallerContext());
    }
    db::SavedPage serializeImpl() override { return db::SavedPage(0); }
    // Open to the tests, together with the attendance service below, so that a test can call the
    // backend directly as the operator who is logged in, past the menu and the entity manager.
    common::CallerContext callerContext() const { return authContext->getCallerContext(); }
    std::shared_ptr<client::EntityManager> entities() const { return entityManager; }

    std::shared_ptr<common::IAttendanceAPIService> attendance;
    // Null until initModels has run; showMonth tests this pointer to tell whether there is
    // anything to fill.
    client::WorkShiftModel* model = nullptr;
    AssignmentManager* manager = nullptr;
    QTableView* grid = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* revertButton = nullptr;
    client::CompanyCalendarModel* month = nullptr;
    QTableView* monthView = nullptr;
    QPushButton* previousMonth = nullptr;
    QPushButton* nextMonth = nullptr;
    // "icon text" of each date the month view was told to title.
    QMap<QDate, QString> titles;
    // Raised by the callback of the Save button. clickSave waits for it to grow, and the tests of
    // a refused save check that it is still 0.
    int saves = 0;

protected:
    // The order matters: the manager takes the model and the grid, the title signals are connected
    // before the month is first filled, and showMonth comes last because it uses both models.
    void initModels() override
    {
        // Monday to Friday are the working days.
        model = new client::WorkShiftModel(entityManager, 31, authContext, this);
        manager = new AssignmentManager(entityManager, settingsCache, authContext, hookRegistry, model, grid, this);
        manager->initHandlersWithDefaultDialogs();
        // Entries assigned through the menu are not in the store yet; this update brings them into
        // the grid's cells, where the revert test reads them before anything is saved.
        QObject::connect(manager, &AssignmentManager::actionFinished, model, [this] { model->update(); });
        month = new client::CompanyCalendarModel(entityManager, settingsCache, this);
        // Titles are kept by date and not by index, because the same cell stands for another date
        // after a change of month. A date titled twice still has one entry, the latest.
        QObject::connect(month, &client::CalendarModelBase::setItemTitle, this,
                         [this](const QModelIndex& index, const QString& icon, const QString& text) {
                             titles.insert(month->getDateByIndex(index), icon + QLatin1Char(' ') + text);
                         });
        QObject::connect(month, &client::CalendarModelBase::removeTitle, this,
                         [this](const QModelIndex& index) { titles.remove(month->getDateByIndex(index)); });
        month->gotoMonth(QDate(2028, 3, 1));
        showMonth();
    }
    void initUi(const db::SavedPage&) override
    {
        grid->setModel(model);
        // The menu acts on the selected cells, whatever cell lies under the pointer; the point
        // only places the menu. The selection must therefore be complete before the event arrives.
        QObject::connect(grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
            const auto chosen = model->collectDatesAndUsersByIndices(grid->selectionModel()->selectedIndexes(), true);
            manager->popup(point, chosen, {}, 0x73FF);
        });
        QObject::connect(saveButton, &QPushButton::clicked, this, [this] { save([this](TaskPtr) { ++saves; }); });
        QObject::connect(revertButton, &QPushButton::clicked, this, [this] { revert(); });
        monthView->setModel(month);
        QObject::connect(previousMonth, &QPushButton::clicked, month, &client::CalendarModelBase::prevMonth);
        QObject::connect(nextMonth, &QPushButton::clicked, month, &client::CalendarModelBase::nextMonth);
    }
    QHBoxLayout* getToolbarLayout() override { return bar; }

private:
    // Fills both calendars from the entity manager alone, without asking the backend. Called at
    // the end of initModels and after each load, so it must give the same result however often it
    // runs.
    void showMonth()
    {
        // Data can arrive before initModels has run; there is nothing to fill then, and initModels
        // calls this method itself. Only model is tested, although month is used further down, so
        // nothing may call this between the creation of the two.
        if (!model)
            return;
        auto users = entityManager->getAll<db::User>(common::EntityQueryMethod::Current);
        // Sorting by name puts U01, U02, U03 in neighbouring rows, which openMenu needs to select
        // several users with one rectangle. The reader's test also compares the rows in this
        // order.
        std::sort(users.begin(), users.end(),
                  [](const auto& a, const auto& b) { return a->getDisplayName() < b->getDisplayName(); });
        model->update(QDate(2028, 3, 1), QDate(2028, 3, 31), users);
        const auto exceptions = entityManager->getAll<db::CalendarException>(common::EntityQueryMethod::Current);
        // The exceptions are handed over as a set and the recurring holidays below as the list the
        // entity manager returns. Both are replaced on each call, so a reload shows the current
        // state.
        month->setCalendarExceptions(
            QSet<client::CalendarModelBase::ExceptionPtr>(exceptions.cbegin(), exceptions.cend()));
        month->setRecurringHolidays(entityManager->getAll<db::RecurringHoliday>(common::EntityQueryMethod::Current));
    }

    QHBoxLayout* bar = nullptr;
};

// The plug-in that brings the page: it binds the page's row while it is
// loaded.
class ProofPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    ProofPlugin() : TestClientPlugin(QStringLiteral("Calendar proof")) {}
    void load()
    {
        // The service types after ProofPage match the second and third parameters of its
        // constructor, in the same order. A further service has to be added in both places.
        client::registration::bindPage<common::ICalendarPage, ProofPage, qorb::common::AsyncTaskService,
                                       client::registration::Proxy<common::IAttendanceAPIService>>();
    }
    // Removes the row that load put under the interface's type, so that the binding lasts no
    // longer than the plug-in.
    void unload() override { client::UIFactory::pageBindings.erase(typeid(common::ICalendarPage)); }
};

using Changes = fixtures::StoreChanges;

} // namespace calproof

using namespace calproof;

// One store serves the whole run and is not reset between tests, so each test changes users of its
// own: U01 to U09 and U11 to U13 for plain assignments, U10 and U19 for requests, U16 for the
// revert, U17 and U18 for locks, U20 and U21 for the refused settlement, U22 to U24 for copying,
// U25 for repeating, U26 and U27 for collisions. U14, U15 and U40 must stay empty. Qt Test runs
// the slots in the order they are declared.
class CalendarProofPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void assignmentsClickedAreStored_data();
    void assignmentsClickedAreStored();
    void revertShowsTheStoredMonth();
    void collisionsAreAnsweredOnScreen_data();
    void collisionsAreAnsweredOnScreen();
    void copyGoesToTheUsersItMayChange();
    void repeatTellsWhatTheDialogLeftOut();
    void departmentLimitsHoldOnScreenAndInTheBackend();
    void settledRequestsAreStoredWithTheirEntries_data();
    void settledRequestsAreStoredWithTheirEntries();
    void bothGridsShowTheLeapYearsCalendar();
    // Last: another workstation's backend takes over the process's
    // department look-up for good, so one stays until the end.
    void lockedDaysAreRefused_data();
    void lockedDaysAreRefused();
    void aSettlementRefusedHalfWayStoresNothing();

private:
    ProofPage* openPage(const QString& operatorName);
    // Selects the cells of the users (neighbours in the grid) on the days as
    // the operator does, a click and a shift-click, opens the menu on them
    // and clicks the entry of the key.
    bool assign(ProofPage& page, const QStringList& users, const QList<QDate>& days, const QString& key);
    QMenu* openMenu(ProofPage& page, const QStringList& users, const QList<QDate>& days);
    bool clickSave(ProofPage& page);
    // What the store holds for these users, as describeEntries tells it.
    QStringList storedEntries(const QStringList& users);
    QString withIds(QString key) const;
    QStringList cells(ProofPage& page, const QString& user) const;
    static int rowOf(ProofPage& page, const QString& user);
    void lock(backend::StoreEntityService& into, const QString& user, int admin);
    // A pending request of the user for two days off, its entries already in
    // the calendar.
    void request(const QString& user, const QList<QDate>& days);
    int requestStatus(const QString& user);
    // The titles the month view draws once repainted.
    static QMap<QDate, QString> titlesShown(ProofPage& page);
    std::shared_ptr<db::User> shownUser(ProofPage& page, const QString& user) const;
    OtherWorkstation& elsewhere();
    // Two digits with a leading zero, so name(7) is U07 and sorting by text equals sorting by
    // number.
    static QString name(int number) { return QStringLiteral("U%1").arg(number, 2, 10, QLatin1Char('0')); }

    // Must stay the first of these members: program is constructed from it, and site and the other
    // workstation are created from it or its store later. Members are destroyed in reverse order,
    // so it also outlives them.
    fixtures::ScreenFixture screens{{{calendarKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    ProofPlugin plugin;
    std::unique_ptr<fixtures::AttendanceSite> site;
    std::unique_ptr<OtherWorkstation> otherWorkstation;
};

void CalendarProofPageTest::initTestCase()
{
    // The program has to run before anything else here, as the operators, the plug-in registration
    // and the site's data below all need the started fixture. When it has not started, the set-up
    // ends at the next check.
    program.start();
    if (!screens.isStarted())
        return;
    // This grants the level on the page itself. Which department an operator may read or change is
    // a separate right, given by administer at the end of this method.
    screens.addOperator(Reader, {{calendarKey(), int(Level::ReadAccess)}});
    screens.addOperator(Rival, {{calendarKey(), int(Level::FullAccess)}});
    // The binding is made before the plug-in is registered, and both happen before the first main
    // window is opened, so every later changePage finds the page.
    plugin.load();
    client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->registerPlugin(&plugin);
    // Plug-ins bind the assignment dialogs; the day-off questions answer at once.
    caltest::bindStandIn<common::ITakeDayOffDialog, caltest::TakeDayOff>();
    caltest::bindStandIn<common::IGetCustomTimeDialog, caltest::CustomTime>();
    caltest::bindStandIn<common::ICalendarEntryCollisionDialog, caltest::Collisions>();
    caltest::bindStandIn<common::ICopyEntriesDialog, caltest::CopyEntries>();
    caltest::bindStandIn<common::IRepeatEntriesDialog, caltest::RepeatEntries>();
    // The entry with a custom time takes this answer: 7 * 60 + 30 = 450 minutes, the number
    // expected in the stored day off.
    caltest::CustomTime::answer = QTime(7, 30);

    // Sales holds U01-U30, Plant U31-U50; all work the office profile.
    site = std::make_unique<fixtures::AttendanceSite>(screens.store());
    site->addDepartment(QStringLiteral("Sales"));
    site->addDepartment(QStringLiteral("Plant"));
    // Order 1 gives Early, 6:00 to 14:00, with a day-off time of 421 minutes; order 2 gives Late,
    // 12:00 to 20:00, with 422. These times differ from the profile's 480, so a stored entry shows
    // which default was used. The codes E and L are the texts the grid's cells show.
    for (const auto& [code, order] : {std::pair{QStringLiteral("E"), 1}, std::pair{QStringLiteral("L"), 2}}) {
        auto shift = site->addShift(code == QLatin1String("E") ? QStringLiteral("Early") : QStringLiteral("Late"),
                                    order, QTime(6 + 6 * (order - 1), 0), QTime(14 + 6 * (order - 1), 0));
        shift->setCode(code);
        shift->setDayOffDefaultTime(420 + order);
    }
    auto profile = site->addProfile(QStringLiteral("Office"), {QStringLiteral("Early"), QStringLiteral("Late")});
    profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::CompanyWorkdays);
    // Eight hours in minutes. The copy test expects this time on the copied days off, while their
    // source has 240.
    profile->setDayOffDefaultTime(480);
    profile->setHourlyAbsenceAccounting(true);
    profile->setRestDayHandlingMethod(db::WorktimeProfileRestDayHandlingMethod(2));
    site->addDayOffType(QStringLiteral("Vacation"))->setIsAvailableOnRestDays(true);
    for (int number = 1; number <= 50; ++number)
        site->addUser(name(number), number <= 30 ? QStringLiteral("Sales") : QStringLiteral("Plant"),
                      QStringLiteral("Office"));
    // The requests need the users made just above, because request looks their ids up. Each covers
    // 13 and 14 March.
    for (const QString user : {"U10", "U19", "U20"})
        request(user, {Monday.addDays(7), Monday.addDays(8)});
    // U26 and U27 work early on Monday and Tuesday; U22 has a day off on
    // Monday and works early on Tuesday, and U23 rests on that Tuesday.
    for (const QString user : {"U26", "U27", "U22"}) {
        // The condition leaves out a single combination, U22 on Monday, whose day off is added
        // below. The loops thus make five shifts: two each for U26 and U27, one for U22.
        for (const QDate& date : {Monday, Monday.addDays(1)}) {
            if (user != "U22" || date != Monday)
                site->addShiftEntry(user, date, QStringLiteral("Early"));
        }
    }
    // Half of the profile's 480 minutes, chosen apart from it so that the copy test can tell the
    // source's own time from the default the copies take.
    site->addDayOff("U22", Monday, QStringLiteral("Vacation"), 240);
    site->addEntry<db::CalendarRestDayEntry>("U23", Monday.addDays(1));
    // The company calendar of 2028: a yearly public holiday on 15 March,
    // the leap day taken as one, and the Saturday before worked as a Monday.
    Changes& base = site->changes();
    auto publicHoliday = base.create<db::DayType>();
    publicHoliday->setName(QStringLiteral("Public holiday"));
    publicHoliday->setShortName(QStringLiteral("Hol"));
    publicHoliday->setCustomWeekday(db::WeekdayType::CustomDay1);
    auto holiday = base.create<db::RecurringHoliday>();
    holiday->setName(QStringLiteral("Spring day"));
    // The first date lies in 2020. With the unit Year and a frequency of 1 it comes round each
    // year, so the month of the test shows it on 15 March 2028.
    holiday->setDate(QDate(2020, 3, 15));
    holiday->setTimeUnit(int(common::RecurringHolidayTimeUnit::Year));
    holiday->setFrequency(1);
    base.link(std::make_shared<db::RecurringHolidayDayTypeRelation>(), holiday->getId(), publicHoliday->getId());
    // The two exceptions differ in kind. The leap day is a custom day and needs the link to the
    // day type that gives it its name; the Saturday takes over an ordinary weekday and has no day
    // type to link.
    for (const auto& [date, kind] : {std::pair{QDate(2028, 2, 29), db::WeekdayType::CustomDay1},
                                     std::pair{QDate(2028, 3, 4), db::WeekdayType::Monday}}) {
        auto exception = base.create<db::CalendarException>();
        exception->setName(QStringLiteral("Moved"));
        exception->setDate(date);
        exception->setExceptionType(kind);
        if (kind == db::WeekdayType::CustomDay1)
            base.link(std::make_shared<db::CalendarExceptionDayTypeRelation>(), exception->getId(),
                      publicHoliday->getId());
    }
    site->persist();

    // The clerk changes Sales only; the reader reads Sales only.
    site->administer(fixtures::Clerk, QStringLiteral("Sales"), DepartmentLevel::Modify);
    site->administer(Reader, QStringLiteral("Sales"), DepartmentLevel::Read);
    site->persist();
}

void CalendarProofPageTest::cleanupTestCase()
{
    // The other workstation was built on the fixture's screens, so it goes before the program is
    // stopped.
    otherWorkstation.reset();
    program.stop();
}

void CalendarProofPageTest::cleanup()
{
    program.closeMainWindow();
    // These handlers capture local variables of the test by reference, so they must not be called
    // once that test has returned.
    caltest::Collisions::seen = nullptr;
    caltest::CopyEntries::seen = nullptr;
    caltest::RepeatEntries::seen = nullptr;
    caltest::Collisions::accept = true;
    caltest::Collisions::keep = {};
    caltest::Collisions::remove = {};
}

// Only collects changes; the caller has to persist the site afterwards. The list of days must not
// be empty, since its first and last day become the range of the request.
void CalendarProofPageTest::request(const QString& user, const QList<QDate>& days)
{
    auto made = site->changes().create<db::DayOffRequest>();
    made->setStatus(db::AttendanceRequestStatus::Pending);
    made->setFromDate(days.first());
    made->setToDate(days.last());
    site->changes().link(std::make_shared<db::AttendanceRequestRequesterUserRelation>(), made->getId(),
                         site->user(user));
    // Each day gets an entry of 240 minutes linked to the request. The link is what ties the
    // calendar's day to the pending request, and an assignment of 240 minutes later counts as
    // granting it.
    for (const QDate& date : days) {
        auto entry = site->addDayOff(user, date, QStringLiteral("Vacation"), 240);
        site->changes().link(std::make_shared<db::CalendarDayOffRequestRelation>(), entry->getId(), made->getId());
    }
    // Files the request under the user's name, where requestStatus looks it up. One name leads to
    // one request, so a user should get only one.
    site->remember(user, made);
}

// Reads the store and not the page's entities, so a settlement that exists only on screen does not
// show up here. The result is an int to compare with the data column.
int CalendarProofPageTest::requestStatus(const QString& user)
{
    const auto stored = screens.store().getById(EntityType::DayOffRequest, site->id(EntityType::DayOffRequest, user),
                                                common::EntityQueryMethod::Current);
    return int(std::static_pointer_cast<db::DayOffRequest>(stored)->getStatus());
}

// repaint draws before it returns, and drawing the cells makes the model emit the titles, so the
// map is filled when it is read. With update the painting would wait for the event loop and the
// map would still be empty.
QMap<QDate, QString> CalendarProofPageTest::titlesShown(ProofPage& page)
{
    page.titles.clear();
    page.monthView->viewport()->repaint();
    return page.titles;
}

// Made on first use and then kept for the remaining tests. Because its creation changes the
// process for good, only tests at the end of the slot list may call it.
OtherWorkstation& CalendarProofPageTest::elsewhere()
{
    if (!otherWorkstation)
        otherWorkstation = std::make_unique<OtherWorkstation>(screens);
    return *otherWorkstation;
}

// Returns the user object the grid itself works with, not a fresh one from the store. The copy
// test relies on this when it compares the dialog's source by pointer. The user must be in the
// grid.
std::shared_ptr<db::User> CalendarProofPageTest::shownUser(ProofPage& page, const QString& user) const
{
    return page.model->getUser(page.model->index(rowOf(page, user), 0));
}

// One string for each message, in the order they were shown, as "title|text", so a whole sequence
// can be compared at once or printed when a check fails.
static QStringList asked(const fixtures::MessageBoxAnswers& answers)
{
    QStringList out;
    for (const auto& request : answers.asked)
        out << request.title + QLatin1Char('|') + request.text;
    return out;
}

// Returns null when the window does not open or the page is not ready in time. The main window
// holds the page, so the pointer must not be used after closeMainWindow.
ProofPage* CalendarProofPageTest::openPage(const QString& operatorName)
{
    if (!program.openMainWindow(operatorName))
        return nullptr;
    program.mainWindow()->changePage(typeid(common::ICalendarPage), {}, std::nullopt, true, std::nullopt);
    ProofPage* page = nullptr;
    // All three conditions are needed: changePage may not have put the page in place yet, a page
    // in place may not be initialized, and an initialized page may still be loading, with no users
    // in its grid.
    const bool loaded = QTest::qWaitFor(
        [&] {
            page = dynamic_cast<ProofPage*>(program.mainWindow()->currentPage().get());
            return page && page->isInitialized() && !page->getHasPendingManagedTask();
        },
        Patience);
    return loaded ? page : nullptr;
}

// Selects the rectangle from the first user and day to the last. The lists must hold neighbours in
// order: with U20 and U22 given, U21 would be selected as well. Returns null when a corner cell
// does not exist or no menu was opened.
QMenu* CalendarProofPageTest::openMenu(ProofPage& page, const QStringList& users, const QList<QDate>& days)
{
    QTableView* grid = page.grid;
    const QModelIndex first = page.model->index(rowOf(page, users.first()), page.model->getDateColumn(days.first()));
    const QModelIndex last = page.model->index(rowOf(page, users.last()), page.model->getDateColumn(days.last()));
    if (!first.isValid() || !last.isValid())
        return nullptr;
    // The grid has fifty rows and a month of columns, so a cell may lie outside the visible part.
    // visualRect depends on the scroll position and is therefore asked for after each scrollTo.
    grid->scrollTo(first);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    grid->scrollTo(last);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->visualRect(last).center());
    // Taken after the last scroll, in the viewport's coordinates. It lies on a selected cell, as a
    // right click of the operator would.
    const QPoint point = grid->visualRect(last).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, grid->viewport()->mapToGlobal(point));
    // sendEvent handles the event before it returns, so the menu opened by the page can be read
    // from the manager on the next line.
    QApplication::sendEvent(grid->viewport(), &event);
    QMenu* menu = page.manager->currentMenu();
    if (menu)
        (void)QTest::qWaitForWindowExposed(menu);
    return menu;
}

// Returns -1 for a user the grid does not show, for instance a Plant user when the reader is
// logged in; openMenu then finds an invalid cell and gives up.
int CalendarProofPageTest::rowOf(ProofPage& page, const QString& user)
{
    for (int row = 0; row < page.model->rowCount(); ++row)
        if (page.model->getUser(page.model->index(row, 0))->getDisplayName() == user)
            return row;
    return -1;
}

// True when the entry could be clicked. The assignment then exists only in the page; the store
// changes with clickSave.
bool CalendarProofPageTest::assign(ProofPage& page, const QStringList& users, const QList<QDate>& days,
                                   const QString& key)
{
    return caltest::clickEntry(openMenu(page, users, days), key);
}

// For saves expected to succeed. A refused one does not raise the counter, so this would wait out
// the full Patience and return false; the tests of a refusal click the button themselves and wait
// for the message. The pending task is awaited too, so that the page is at rest when the test goes
// on.
bool CalendarProofPageTest::clickSave(ProofPage& page)
{
    const int before = page.saves;
    QTest::mouseClick(page.saveButton, Qt::LeftButton);
    return QTest::qWaitFor([&] { return page.saves > before && !page.getHasPendingManagedTask(); }, Patience);
}

// Fetches each user anew from the store, so unsaved changes of the page are not in the result. A
// line reads like "CalendarDayOffEntry U22 03-06 Vacation 240": type, user, month and day, then
// the details.
QStringList CalendarProofPageTest::storedEntries(const QStringList& users)
{
    QList<std::shared_ptr<db::User>> stored;
    for (const QString& user : users)
        stored << std::static_pointer_cast<db::User>(
            screens.store().getById(EntityType::User, site->user(user), common::EntityQueryMethod::Current));
    return caltest::describeEntries(stored);
}

// Menu keys contain ids that are known only once the site is stored, so the tests write
// placeholders. If Early had the id 12, "SHIFT_<early>" would become "SHIFT_12". The key is taken
// by value because replace changes it in place.
QString CalendarProofPageTest::withIds(QString key) const
{
    return key.replace(QStringLiteral("<early>"), QString::number(site->shift(QStringLiteral("Early"))))
        .replace(QStringLiteral("<late>"), QString::number(site->shift(QStringLiteral("Late"))))
        .replace(QStringLiteral("<vacation>"), QString::number(site->dayOffType(QStringLiteral("Vacation"))));
}

// The texts from Monday to Friday as the model shows them, unsaved assignments included; a day
// with the late shift reads "L".
QStringList CalendarProofPageTest::cells(ProofPage& page, const QString& user) const
{
    QStringList texts;
    for (const QDate& date : week())
        texts << page.model->data(page.model->index(rowOf(page, user), page.model->getDateColumn(date))).toString();
    return texts;
}

// Writes a change set of its own into the store it is given. With the fixture's store the lock is
// there before the page loads; with the other workstation's it comes from outside the running
// program. It starts on 1 March and is given no end, so it covers both weeks used by the tests.
void CalendarProofPageTest::lock(backend::StoreEntityService& into, const QString& user, int admin)
{
    Changes locking(into);
    auto made = locking.create<db::UserCalendarLocking>();
    made->setFromDate(QDate(2028, 3, 1));
    locking.link(std::make_shared<db::UserCalendarLockingCalendarRelation>(), made->getId(), site->calendar(user));
    // The locking operator hangs on this relation, along with the time of the lock; his is the
    // name the refusal message shows.
    auto owner = std::make_shared<db::UserCalendarLockingAdminRelation>();
    owner->setTimestamp(QDateTime::currentDateTime());
    locking.link(owner, made->getId(), admin);
    locking.persist();
}

void CalendarProofPageTest::assignmentsClickedAreStored_data()
{
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("entry"); // of each user-day: %1 the user, %2 the day

    QTest::newRow("shift") << QStringList{"U01", "U02", "U03"} << "SHIFT_<early>"
                           << "CalendarShiftEntry %1 %2 Early";
    QTest::newRow("day off, custom time 7:30")
        << QStringList{"U04", "U05", "U06"} << "DAYOFF__<vacation>_CUSTOMACCOUNTEDTIME"
        << "CalendarDayOffEntry %1 %2 Vacation 450";
    QTest::newRow("rest day") << QStringList{"U07", "U08", "U09"} << "RESTDAY"
                              << "CalendarRestDayEntry %1 %2";
    // U10 is passed over because it already has two days from a pending request, while the test
    // wants users with empty calendars.
    QTest::newRow("extra shift") << QStringList{"U11", "U12", "U13"} << "EXTRA_SHIFT_<late>"
                                 << "CalendarExtraWorkDayEntry %1 %2 Late";
}

// Three users by five days through the menu and Save: exactly those
// entries are stored, nobody else's calendar changes.
void CalendarProofPageTest::assignmentsClickedAreStored()
{
    QFETCH(QStringList, users);
    QFETCH(QString, key);
    QFETCH(QString, entry);
    // Set up before the page is opened, so a message that appears while loading is recorded too
    // and fails the last check.
    fixtures::AsyncMessageBoxAnswers told;
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    // The clerk may change Sales only but still sees the Plant users, hence 50 rows and not 30.
    QCOMPARE(page->model->rowCount(), 50);
    // The calendars must start empty, otherwise the exact comparison below would also count older
    // entries.
    QCOMPARE(storedEntries(users), QStringList());

    QVERIFY(assign(*page, users, week(), withIds(key)));
    QVERIFY(clickSave(*page));

    // Three users by five days make fifteen lines, such as "CalendarShiftEntry U01 03-06 Early".
    // The loops produce them by user and day; sorting brings them into the order of the stored
    // list.
    QStringList expected;
    for (const QString& user : users)
        for (const QDate& date : week())
            expected << entry.arg(user, date.toString(QStringLiteral("MM-dd")));
    expected.sort();
    QCOMPARE(storedEntries(users), expected);
    QCOMPARE(storedEntries({"U14", "U15"}), QStringList());
    QVERIFY2(told.asked.isEmpty(), qPrintable(told.titles().join(QLatin1Char('|'))));
}

// Unsaved shifts go with Revert: the grid shows the stored month again.
void CalendarProofPageTest::revertShowsTheStoredMonth()
{
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    const QStringList stored = cells(*page, "U16");
    QVERIFY(assign(*page, {"U16"}, week(), withIds("SHIFT_<late>")));
    // L is the code given to Late in initTestCase. Checking it first proves that there was
    // something unsaved to revert.
    QCOMPARE(cells(*page, "U16"), (QStringList{"L", "L", "L", "L", "L"}));

    QTest::mouseClick(page->revertButton, Qt::LeftButton);

    // The revert fetches the month from the backend again, so the cells change only after a while
    // and have to be awaited.
    QTRY_COMPARE_WITH_TIMEOUT(cells(*page, "U16"), stored, Patience);
    QCOMPARE(storedEntries({"U16"}), QStringList());
}

void CalendarProofPageTest::lockedDaysAreRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("afterLoad"); // locked from another workstation once the grid has loaded

    QTest::newRow("locked before the grid loaded") << "U17" << false;
    QTest::newRow("locked elsewhere after the grid loaded") << "U18" << true;
}

// A lock the grid knows leaves only the reason in the menu; one it does not
// know refuses the save with the locker's name, and nothing is stored.
void CalendarProofPageTest::lockedDaysAreRefused()
{
    QFETCH(QString, user);
    QFETCH(bool, afterLoad);
    // Needed for the second case, where the refusal arrives as a message box after the click on
    // Save has returned.
    fixtures::AsyncMessageBoxAnswers told;
    if (!afterLoad)
        lock(screens.store(), user, site->operatorId(Rival));
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);

    if (!afterLoad) {
        QMenu* menu = openMenu(*page, {user}, week());
        QVERIFY(menu);
        QCOMPARE(caltest::TestBed::disabledTexts(menu),
                 QStringList{"Unable to assign calendar entries, because the selection includes locked days."});
        // The shift entry must not be clickable at all, so the lock is enforced before any save is
        // tried.
        QVERIFY(!caltest::clickEntry(menu, withIds("SHIFT_<early>")));
        QCOMPARE(storedEntries({user}), QStringList());
        return;
    }
    // The page has loaded by now and knows nothing of this lock. The assignment below therefore
    // goes through on screen, and only the save can refuse it.
    lock(elsewhere().store(), user, site->operatorId(Rival));
    QVERIFY(assign(*page, {user}, week(), withIds("SHIFT_<early>")));
    QTest::mouseClick(page->saveButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!told.asked.isEmpty(), Patience);
    const QString text = told.asked.first().text;
    // The message may name whichever of the five locked days was checked first, so the pattern
    // takes 06 to 09 or 10.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("locked on 2028-03-(0[6-9]|10) by rival"))),
             qPrintable(text));
    QCOMPARE(page->saves, 0);
    QCOMPARE(storedEntries({user}), QStringList());
}

// The reader of Sales sees its 30 users only; the clerk, who changes Sales
// only, is refused a direct save for a Plant user and nothing is stored.
void CalendarProofPageTest::departmentLimitsHoldOnScreenAndInTheBackend()
{
    ProofPage* page = openPage(Reader);
    QVERIFY(page);
    QStringList shown;
    for (int row = 0; row < page->model->rowCount(); ++row)
        shown << page->model->getUser(page->model->index(row, 0))->getDisplayName();
    QStringList sales;
    for (int number = 1; number <= 30; ++number)
        sales << name(number);
    QCOMPARE(shown, sales);
    // Closes the reader's window before the clerk logs in. The old page pointer is invalid from
    // here on and is set anew below.
    program.closeMainWindow();

    page = openPage(fixtures::Clerk);
    QVERIFY(page);
    // This set is never persisted through Changes; it goes to the attendance service as the
    // clerk's own request. Without the menu in between, only the backend's check can refuse it.
    Changes direct(screens.store());
    auto entry = direct.create<db::CalendarRestDayEntry>();
    entry->setDate(Monday);
    direct.link(std::make_shared<db::UserCalendarEntriesRelation>(), site->calendar("U40"), entry->getId());
    QString refusal;
    // An APIException carries its text in getInfo, other exceptions in what. If nothing is thrown,
    // refusal stays empty and the check below fails, so a save that was let through cannot pass
    // unnoticed.
    try {
        OtherWorkstation::run(page->attendance->saveWorkShiftTabData(direct.set, page->callerContext()));
    } catch (const common::APIException& failure) {
        refusal = failure.getInfo();
    } catch (const std::exception& failure) {
        refusal = QString::fromUtf8(failure.what());
    }
    QVERIFY2(refusal.contains(QStringLiteral("not in a department you may change")), qPrintable(refusal));
    QCOMPARE(storedEntries({"U40"}), QStringList());
}

void CalendarProofPageTest::collisionsAreAnsweredOnScreen_data()
{
    QTest::addColumn<QString>("user"); // works early on Monday and Tuesday
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("cancelled: nothing changes")
        << "U26" << false << QStringList{"CalendarShiftEntry U26 03-06 Early", "CalendarShiftEntry U26 03-07 Early"};
    QTest::newRow("Monday kept, Tuesday replaced")
        << "U27" << true
        << QStringList{"CalendarRestDayEntry U27 03-07", "CalendarRestDayEntry U27 03-08",
                       "CalendarRestDayEntry U27 03-09", "CalendarRestDayEntry U27 03-10",
                       "CalendarShiftEntry U27 03-06 Early"};
}

// Rest days over a week with two stored shifts: the collision dialog is
// offered both, and its answer is what is stored; the kept day is told once.
void CalendarProofPageTest::collisionsAreAnsweredOnScreen()
{
    QFETCH(QString, user);
    QFETCH(bool, accept);
    QFETCH(QStringList, stored);
    // Answers the message about the kept day with Ok and records it for the count at the end.
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    caltest::Collisions::accept = accept;
    QList<QDate> offered;
    caltest::Collisions::seen = [&](auto& dialog) {
        for (const auto& entry : std::get<1>(dialog.arguments)) {
            offered << entry->getDate();
            (entry->getDate() == Monday ? caltest::Collisions::keep : caltest::Collisions::remove) << entry;
        }
    };
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);

    QVERIFY(assign(*page, {user}, week(), AssignmentManager::REST_DAY_KEY));
    // Also done after a cancelled dialog: the save must go through and leave the two stored shifts
    // as they were.
    QVERIFY(clickSave(*page));

    // The order in which the dialog receives the entries does not matter here, only that it got
    // exactly these two days.
    std::sort(offered.begin(), offered.end());
    QCOMPARE(offered, (QList<QDate>{Monday, Monday.addDays(1)}));
    QCOMPARE(storedEntries({user}), stored);
    // The kept Monday brings one message; a cancelled assignment ends silently.
    QCOMPARE(answers.asked.size(), accept ? 1 : 0);
}

// U22's Monday day off and Tuesday shift copied to U23 and U24: U23's rest
// day on that Tuesday collides and goes; the copies take the profile's
// day-off time, and U22 keeps his own.
void CalendarProofPageTest::copyGoesToTheUsersItMayChange()
{
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    // The targets have to be the page's own user objects, because the copies must land in the
    // entities the page saves.
    caltest::CopyEntries::targets = {shownUser(*page, "U23"), shownUser(*page, "U24")};
    // Chooses everything, as an operator who leaves out nothing would: the source's entries on
    // each selected day, grouped by date and then by entry type. The map is static, so it is
    // emptied first.
    caltest::CopyEntries::seen = [](auto&) {
        caltest::CopyEntries::copyData.clear();
        for (const QDate& date : caltest::CopyEntries::sourceDates)
            for (const auto& entry :
                 common::UserCalendarHelper::getCalendarEntries(caltest::CopyEntries::source, date, true))
                caltest::CopyEntries::copyData[date][entry->getType()] = entry;
    };
    QList<QDate> colliding;
    // Gives up each colliding entry. Only U23's rest day on Tuesday is expected here, since U24's
    // calendar is empty.
    caltest::Collisions::seen = [&](auto& dialog) {
        caltest::Collisions::remove = std::get<1>(dialog.arguments);
        for (const auto& entry : caltest::Collisions::remove)
            colliding << entry->getDate();
    };

    QVERIFY(assign(*page, {"U22"}, {Monday, Monday.addDays(1)}, AssignmentManager::COPY_KEY));
    QVERIFY(clickSave(*page));

    QCOMPARE(caltest::CopyEntries::opened, 1);
    QCOMPARE(caltest::CopyEntries::source, shownUser(*page, "U22"));
    QCOMPARE(colliding, QList<QDate>{Monday.addDays(1)});
    QCOMPARE(storedEntries({"U22", "U23", "U24"}),
             (QStringList{"CalendarDayOffEntry U22 03-06 Vacation 240", "CalendarDayOffEntry U23 03-06 Vacation 480",
                          "CalendarDayOffEntry U24 03-06 Vacation 480", "CalendarShiftEntry U22 03-07 Early",
                          "CalendarShiftEntry U23 03-07 Early", "CalendarShiftEntry U24 03-07 Early"}));
    QVERIFY2(answers.asked.isEmpty(), qPrintable(asked(answers).join(QLatin1Char('\n'))));
}

// Repeat hands the dialog the selected week and user; what the dialog could
// not repeat is told once each: day offs on rest days, then limits.
void CalendarProofPageTest::repeatTellsWhatTheDialogLeftOut()
{
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    caltest::RepeatEntries::skippedOnRestDays = true;
    caltest::RepeatEntries::limitExceeded = true;
    QDate first;
    QDate last;
    QList<int> userDays;
    caltest::RepeatEntries::seen = [&](auto& dialog) {
        first = std::get<0>(dialog.arguments);
        last = std::get<1>(dialog.arguments);
        userDays = std::get<2>(dialog.arguments);
    };
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);

    QVERIFY(assign(*page, {"U25"}, week(), AssignmentManager::REPEAT_KEY));

    QCOMPARE(caltest::RepeatEntries::opened, 1);
    QCOMPARE(first, Monday);
    QCOMPARE(last, Monday.addDays(4));
    // The list has one user id for each selected cell, so one user over five days appears five
    // times.
    QCOMPARE(userDays,
             (QList<int>() << site->user("U25") << site->user("U25") << site->user("U25") << site->user("U25")
                           << site->user("U25")));
    QCOMPARE(asked(answers),
             (QStringList{"Warning|Some dayoffs could not be repeated, because the target day was a restday.",
                          "Warning|Some day off limits has been exceeded."}));
}

// The pending days have 240 minutes. Assigning the same type with the same minutes grants the
// request, while 300 minutes decline it; in both cases the assigned days are what is stored.
void CalendarProofPageTest::settledRequestsAreStoredWithTheirEntries_data()
{
    QTest::addColumn<QString>("user"); // asked for 13 and 14 March off, four hours each
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("minutes"); // of the two days off stored afterwards

    QTest::newRow("the requested day off: accepted")
        << "U10"
        << "DAYOFF__<vacation>_240" << int(db::AttendanceRequestStatus::Accepted) << 240;
    QTest::newRow("other minutes: declined")
        << "U19"
        << "DAYOFF__<vacation>_300" << int(db::AttendanceRequestStatus::Declined) << 300;
}

// Assigning over a pending request asks, then settles it: the status and the
// entries are stored in one save.
void CalendarProofPageTest::settledRequestsAreStoredWithTheirEntries()
{
    QFETCH(QString, user);
    QFETCH(QString, key);
    QFETCH(int, status);
    QFETCH(int, minutes);
    // Yes is the answer to the question whether to go on over the pending request.
    fixtures::MessageBoxAnswers answers(QMessageBox::Yes);
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);

    QVERIFY(assign(*page, {user}, {Monday.addDays(7), Monday.addDays(8)}, withIds(key)));
    QVERIFY(clickSave(*page));

    // The two days belong to one request, so the question comes once and not for each day.
    QCOMPARE(answers.asked.size(), 1);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Pending requests"));
    QCOMPARE(requestStatus(user), status);
    const QString entry = QStringLiteral("CalendarDayOffEntry %1 %2 Vacation %3");
    // Exactly two lines: the assigned days take the place of the requested ones and are not added
    // beside them.
    QCOMPARE(storedEntries({user}),
             (QStringList{entry.arg(user, QStringLiteral("03-13")).arg(minutes),
                          entry.arg(user, QStringLiteral("03-14")).arg(minutes)}));
}

// The company calendar's month as its view draws it, and the work-shift
// grid over the same calendar: the leap day and the yearly holiday carry the
// day type's short name, the Saturday worked as a Monday the swap icon; in
// the grid the holiday is a rest day with the day-type icon and that
// Saturday a work day.
void CalendarProofPageTest::bothGridsShowTheLeapYearsCalendar()
{
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    const QMap<QDate, QString> march = titlesShown(*page);
    // The six weeks shown start in February and end in April.
    const QMap<QDate, QString> titled{{QDate(2028, 2, 29), QStringLiteral("day-type Hol")},
                                      {QDate(2028, 3, 4), QStringLiteral("swapdate Mon")},
                                      {QDate(2028, 3, 15), QStringLiteral("day-type Hol")}};
    QCOMPARE(march, titled);

    QTest::mouseClick(page->previousMonth, Qt::LeftButton);
    QCOMPARE(page->month->getDisplayedDate().month(), 2);
    const QMap<QDate, QString> february = titlesShown(*page);
    // The weeks shown around February reach into March but end before the 15th, so the holiday is
    // gone while the leap day and the worked Saturday remain.
    QCOMPARE(february.keys(), (QList<QDate>{QDate(2028, 2, 29), QDate(2028, 3, 4)}));
    QCOMPARE(february.first(), QStringLiteral("day-type Hol"));
    int daysInMonth = 0;
    // Counts the cells that belong to the displayed month, from row 1 on. February 2028 has to
    // give 29; the days of January and March around it do not count.
    for (int row = 1; row < page->month->rowCount(); ++row)
        for (int column = 0; column < page->month->columnCount(); ++column)
            daysInMonth += page->month->isDayInMonth(page->month->index(row, column)) ? 1 : 0;
    QCOMPARE(daysInMonth, 29);
    QTest::mouseClick(page->nextMonth, Qt::LeftButton);
    QCOMPARE(page->month->getDisplayedDate().month(), 3);

    const int row = rowOf(*page, "U01");
    const auto cell = [&](int day, int role) {
        return page->model->index(row, page->model->getDateColumn(QDate(2028, 3, day))).data(role);
    };
    // A background marks a rest day. The holiday, a Wednesday, has one and so does Sunday the 5th,
    // while Saturday the 4th, worked as a Monday, has none. The 16th is an ordinary Thursday and
    // shows that the icon belongs to the holiday alone.
    QVERIFY(cell(15, Qt::BackgroundRole).isValid());
    QVERIFY(!cell(15, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(cell(16, Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(!cell(4, Qt::BackgroundRole).isValid());
    QVERIFY(cell(5, Qt::BackgroundRole).isValid());
}

// U20's request settled together with days for U21, whose month another
// workstation locked after the grid loaded: the save is refused with the
// locker's name, and neither the request nor any calendar changes.
void CalendarProofPageTest::aSettlementRefusedHalfWayStoresNothing()
{
    // Two recorders are at work: this one catches the refusal that arrives after the save, the
    // next one answers the question about the pending request with Yes.
    fixtures::AsyncMessageBoxAnswers told;
    fixtures::MessageBoxAnswers answers(QMessageBox::Yes);
    ProofPage* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    const QStringList before = storedEntries({"U20", "U21"});
    // Only U21 is locked, and after loading, so the menu still offers the assignment for both
    // users. The backend must turn down U20's part as well, though nothing stands against it on
    // its own.
    lock(elsewhere().store(), "U21", site->operatorId(Rival));

    QMenu* menu = openMenu(*page, {"U20", "U21"}, {Monday.addDays(7), Monday.addDays(8)});
    QVERIFY(menu);
    // Read before the click, while the menu is still open, so that a failure can tell which
    // reasons the menu gave.
    const QStringList reasons = caltest::TestBed::disabledTexts(menu);
    QVERIFY2(caltest::clickEntry(menu, withIds("DAYOFF__<vacation>_240")), qPrintable(reasons.join('|')));
    QCOMPARE(answers.asked.size(), 1);
    QTest::mouseClick(page->saveButton, Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(!told.asked.isEmpty(), Patience);
    QVERIFY2(told.asked.first().text.contains(QStringLiteral("by rival")), qPrintable(told.asked.first().text));
    QCOMPARE(page->saves, 0);
    // The screen already treats the request as settled; the store must still have it pending,
    // since the status and the days were sent in one save.
    QCOMPARE(requestStatus("U20"), int(db::AttendanceRequestStatus::Pending));
    QCOMPARE(storedEntries({"U20", "U21"}), before);
    // The two days U20 asked for, and none for U21. This makes sure that the comparison above was
    // not between two empty lists.
    QCOMPARE(before.size(), 2);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(CalendarProofPageTest)
#include "tst_CalendarProofPage.moc"
