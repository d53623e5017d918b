// The work-shift tab in the program's terms: a test plug-in's calendar page
// holds the tab (its shift data asked of the attendance service a page at a
// time), opened in the program's main window over 65 users whose month of
// passages the simulated controller recorded from their card reads, and
// clicked as an operator does. What the service was asked and what reached
// the store on both databases: the filters and the pager, the detected
// shifts accepted and saved, another workstation's lock on one user's month,
// a failed load that must not block the next, and an operator limited to one
// department.
#include "../calendar/AssignmentTestBed.h"
#include "MessageBoxAnswers.h"
#include "ForwardingAttendance.h"
#include "HeldGuesses.h"
#include "AttendanceSite.h"
#include "OtherWorkstation.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"

#include "calendar/WorkShiftModel.h"
#include "injection/InjectorHelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "pages/TabPageBase.h"
#include "registration/ProviderProtocol.h"
#include "session/ClientPluginLoader.h"
#include "TestClientPlugin.h"
#include "session/IMainWindow.h"
#include "session/IFileDialogHandler.h"
#include "session/ITaskRegistry.h"
#include "setup/tablehelper.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"
#include "worktime/AbstractWorkShiftTab.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/JsonArchives.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/IWorkShiftExportFormatSelectorDialog.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendarEntriesRelation.h"
#include "sarvik/db/UserCalendarLocking.h"
#include "sarvik/db/UserCalendarLockingAdminRelation.h"
#include "sarvik/db/UserCalendarLockingCalendarRelation.h"
#include "sarvik/db/WorktimeProfileWorkdaySettings.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <sstream>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using Level = db::AdminPrivilegeAccessLevel;
using DepartmentLevel = db::DepartmentAdministratorsRelationAccessLevel;

namespace shiftproof {

// Milliseconds, used as the ceiling of the waits below. They poll and end as soon as their
// condition holds, so a generous value costs time only when something fails. HeldGuesses is given
// the same figure.
constexpr int Patience = 30000;
const QString Rival = QStringLiteral("rival");
const QString Controller = QStringLiteral("S-300");

QString calendarKey()
{
    return common::Privilege::of<common::ICalendarPage>().getKey();
}

QString reportsKey()
{
    return common::Privilege::of<common::IBasicReportsPage>().getKey();
}

// The month shown: the one before this one, reached with the tab's own button.
QDate firstDay()
{
    // Going to the first of this month before stepping back keeps addMonths from having to shorten
    // a day such as the 31st, and it carries the year: a run in January 2025 gives 1 December
    // 2024.
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}

QDate firstMonday()
{
    QDate day = firstDay();
    // The result lies between the 1st and the 7th, and is the 1st itself when the month opens on a
    // Monday. The shift rotation in worked() counts its weeks from this day, and tests add one or
    // two days to it without leaving the month.
    while (day.dayOfWeek() != Qt::Monday)
        day = day.addDays(1);
    return day;
}

QList<QDate> daysShown()
{
    QList<QDate> days;
    // The month of the running day ends the loop, so lists of 28 to 31 days come out without a
    // length being worked out.
    for (QDate day = firstDay(); day.month() == firstDay().month(); day = day.addDays(1))
        days << day;
    return days;
}

QStringList staffOf(QChar department, int count)
{
    QStringList names;
    // The number is padded with zeros to three digits, S001 up to S049, so that sorting the names
    // as text also sorts them by number. The comparisons with sorted lists depend on this.
    for (int number = 1; number <= count; ++number)
        names << QStringLiteral("%1%2").arg(department).arg(number, 3, 10, QLatin1Char('0'));
    return names;
}

// Sales S001-S049 work two shifts, Plant P001-P015 three (each card read is
// a commit); N001 is in no department and has no profile.
const QStringList Sales = staffOf(QLatin1Char('S'), 49);
// Objects in one source file are initialized in the order they are defined, so Sales and Plant
// must stay above Everyone, which is built from them.
const QStringList Plant = staffOf(QLatin1Char('P'), 15);
// 49 + 15 + 1 = 65 names. The position in this list also gives the card number in cardOf(), and
// its order, S then P then N, is what the pager test expects of pages of ten. It differs from the
// order by name, N then P then S.
const QStringList Everyone = Sales + Plant + QStringList{QStringLiteral("N001")};

// What a user did on a working day of the month shown. Plant works its
// week's shift every day; Sales also stays away, only comes in, or passes
// only the canteen's reader, which does not count for attendance.
enum class Worked { Early, Late, Night, Away, InOnly, CanteenOnly };

int numberOf(const QString& user)
{
    // Skips the department letter: S007 gives 7.
    return user.midRef(1).toInt();
}

// The single rule behind both the card reads and the expected results. It depends on nothing but
// the name and the date, so readsOf() can feed the controller from it while shiftsWorked()
// predicts what the tab must detect.
Worked worked(const QString& user, const QDate& day)
{
    // Weekends, days outside the month and N001 are settled first, so the code below sees just the
    // weekdays of Sales and Plant.
    if (day.month() != firstDay().month() || day.dayOfWeek() > Qt::Friday || user.startsWith(QLatin1Char('N')))
        return Worked::Away;
    const bool sales = user.startsWith(QLatin1Char('S'));
    if (sales) {
        const Worked odd[] = {Worked::Away, Worked::InOnly, Worked::CanteenOnly};
        // Three slots out of twelve are odd days, moving on by one each day and differing from
        // user to user. S001 has slot (1 + 11) % 12 = 0 on the 11th and stays away, slot 1 on the
        // 12th and only comes in, slot 2 on the 13th and passes the canteen's reader, provided
        // these are weekdays.
        const int slot = (numberOf(user) + day.day()) % 12;
        if (slot < 3)
            return odd[slot];
    }
    const int shifts = sales ? 2 : 3;
    // Days before the first Monday need floor: one day before gives -1 / 7.0, which floors to week
    // -1. Integer division would give 0 and merge the broken first week with the full week after
    // it.
    const int week = int(std::floor(firstMonday().daysTo(day) / 7.0));
    // The shift changes each week. S001 gets (1 - 1) % 2 = 0, Early, before the first Monday and
    // (1 + 0) % 2 = 1, Late, in the week after it; P002 gets 2, Night, in that week and 3 % 3 = 0,
    // Early, in the next. The second modulo keeps a negative sum in range. The cast needs Early,
    // Late and Night to stay the first three values of Worked, in this order.
    return Worked(((numberOf(user) + week) % shifts + shifts) % shifts);
}

// Some of Sales' late days begin with a read at the canteen before six:
// counted, it would tie the early shift with the late one.
bool canteenAtDawn(const QString& user, const QDate& day)
{
    // The dawn read is added to a late day and replaces none of its reads. S001 has one on the
    // 4th, as (1 + 4) % 5 = 0, if the rotation makes that day Late.
    return user.startsWith(QLatin1Char('S')) && worked(user, day) == Worked::Late
        && (numberOf(user) + day.day()) % 5 == 0;
}

// The shift the passages show; empty for none.
QString shiftWorked(const QString& user, const QDate& day)
{
    static const QStringList names{QStringLiteral("Early"), QStringLiteral("Late"), QStringLiteral("Night")};
    const Worked what = worked(user, day);
    // The comparison and the index both rest on the order of the enum: the three real shifts come
    // first and match the names list one for one. The kinds after Night give an empty string.
    return what <= Worked::Night ? names.at(int(what)) : QString();
}

using Read = fixtures::AttendanceSite::CardRead;

QList<Read> readsOf(const QString& user, const QDate& day)
{
    // The day offset lets a read fall on the day after the working day, as the end of a night
    // does.
    const auto read = [&](int dayOffset, QTime time, const char* reader) {
        return Read{QDateTime(day.addDays(dayOffset), time), QString::fromLatin1(reader), user};
    };
    // Spreads the arrivals over five minutes, 05:50 to 05:54, all ahead of the early shift's start
    // at 06:00. S007 comes at 05:52.
    const QTime early(5, 50 + numberOf(user) % 5);
    switch (worked(user, day)) {
    case Worked::Early:
        return {read(0, early, "gate-in"), read(0, QTime(14, 5), "gate-out")};
    case Worked::Late: {
        // Ten minutes before the shift's 14:00 and about ten after its 21:59, so the presence
        // covers the whole shift. A dawn read goes in front, which keeps the day's list in time
        // order.
        QList<Read> reads{read(0, QTime(13, 50), "gate-in"), read(0, QTime(22, 10), "gate-out")};
        if (canteenAtDawn(user, day))
            reads.prepend(read(0, QTime(5, 30), "canteen"));
        return reads;
    }
    case Worked::Night:
        // The way out belongs to the next calendar day. For a night begun on the last day of the
        // month it falls on the 1st of the following month, outside the days shown.
        return {read(0, QTime(21, 50), "gate-in"), read(1, QTime(6, 10), "gate-out")};
    case Worked::InOnly:
        return {read(0, early, "gate-in")};
    case Worked::CanteenOnly:
        // If the canteen counted, 05:55 in and 14:03 out would look like a complete early day.
        // With that read left out just a way out remains, and no shift is expected.
        return {read(0, QTime(5, 55), "canteen"), read(0, QTime(14, 3), "gate-out")};
    case Worked::Away:
        break;
    }
    return {};
}

// "<user> <MM-dd> <shift>" of every day the users worked a shift.
QStringList shiftsWorked(const QStringList& users)
{
    // The expected side of the comparisons with guessesShown(). Both build the same text from
    // user, date and shift name, and a change to the format of one must be made in the other.
    QStringList found;
    for (const QString& user : users) {
        for (const QDate& day : daysShown()) {
            const QString shift = shiftWorked(user, day);
            if (!shift.isEmpty())
                found << QStringLiteral("%1 %2 %3").arg(user, day.toString(QStringLiteral("MM-dd")), shift);
        }
    }
    // Sorted as guessesShown() sorts, since the users given here and the rows of the table may
    // come in different orders.
    found.sort();
    return found;
}

// The first days the user worked a shift.
QList<QDate> daysWorked(const QString& user, int count)
{
    QList<QDate> days;
    for (const QDate& day : daysShown()) {
        // The list is shorter than asked when the month holds fewer worked days. Callers that take
        // first() rely on at least one.
        if (days.size() < count && !shiftWorked(user, day).isEmpty())
            days << day;
    }
    return days;
}

// What one shift-data request asked for.
struct Request
{
    // A list holding just -1 stands for nobody. An empty list would stand for everyone, which is
    // why the filter test compares this field exactly.
    QList<int> users;
    QList<int> profiles;
    // Also true while no profile is checked and the profiles list is empty. Checking the entry for
    // users without a profile adds -1 to that list, so the two fields have to be read together.
    bool withoutProfile = false;
    int limit = 0;
    int offset = 0;
};

// The plug-in's work-shift tab: its shift data from the attendance service,
// the table filled once the form is built. failing makes that many of the
// next requests fail after a moment.
class ProofTab : public client::AbstractWorkShiftTab
{
public:
    // The page factory makes the tab, so a test cannot pass it anything directly: it sets the
    // static members first, and this constructor reads them once. Setting them after openTab()
    // does not change a tab that exists. The task service is copied, not moved, because the base
    // class and HeldGuesses both need it and the order in which arguments are evaluated is not
    // fixed.
    ProofTab(std::shared_ptr<client::core::SessionServiceBundle> bundle,
             std::shared_ptr<qorb::common::AsyncTaskService> tasks,
             std::shared_ptr<common::IAttendanceAPIService> attendance,
             std::shared_ptr<client::core::ITaskRegistry> registry,
             std::shared_ptr<client::core::IFileDialogHandler> files, common::ITabPageBase* page)
        : AbstractWorkShiftTab(std::move(bundle), tasks,
                               holdGuesses
                                   ? std::make_shared<fixtures::HeldGuesses>(std::move(attendance), tasks, Patience)
                                   : std::move(attendance),
                               std::move(registry), fileAnswers ? fileAnswers : std::move(files), page, false)
    {
    }

    // Tabs made while set hold their guesses until cancelled.
    static inline bool holdGuesses = false;

    // The file dialogs the tab asks, answered by the test.
    static inline std::shared_ptr<fixtures::FileDialogAnswers> fileAnswers;

    // Static, so tests can read it without the tab, and it gathers the loads of each tab made
    // during a test. init() empties it, which makes last() the latest load of the running test.
    static inline QList<Request> requests;
    // Counts down by one with each load that is made to fail, so 1 fails the next request and lets
    // the one after it through.
    static inline int failing = 0;

    client::WorkShiftModel* model() const { return workShiftModel; }
    client::core::CheckableEntityModel* departments() const { return departmentModel; }
    client::core::CheckableEntityModel* profiles() const { return worktimeProfileModel; }
    // A load stops counting as a pending task once it has ended on its worker, a moment before its answer is
    // delivered here: the tab is settled once each load it asked for has told its end on this thread as well.
    bool settled()
    {
        // The two flags cover work on this thread, the pending task covers the workers, and the
        // equal counters cover answers still on their way. Without the counters a test could read
        // the table just before the last answer fills it.
        return !modelsUpdating && !guessingShifts && !getHasPendingManagedTask() && loadsEnded == loadsAsked;
    }
    client::SmartToolBar* tools() const { return toolBar; }
    client::AssignmentManager* manager() const { return assignmentManager; }

protected:
    void initUi() override
    {
        // The base class has to build the form first, because the reload that follows works on it.
        AbstractWorkShiftTab::initUi();
        reportTimeChanged();
    }
    client::WorkShiftModel* createWorkShiftModel() override
    {
        // Monday to Friday are the working days.
        return new client::WorkShiftModel(shiftEntityManager, 31, authContext, this);
    }
    TaskPtr createShiftDataTask(const QDate& start, const QDate& end, const QList<int>& departmentIds,
                                bool withoutDepartment, const QList<int>& userIds, const QList<int>& profileIds,
                                bool withoutProfile, int limit, int offset,
                                const common::CallerContext& context) override
    {
        // Recorded before the choice between failing and real loads, so a request that is made to
        // fail is in the list too. The failed-load test counts on that.
        requests << Request{userIds, profileIds, withoutProfile, limit, offset};
        // Raised before the task exists, which leaves no moment in which a load is under way and
        // settled() still finds the counters equal.
        ++loadsAsked;
        TaskPtr load;
        if (failing > 0) {
            --failing;
            load = getTaskService()->createFunction<ShiftPage>(
                [](std::shared_ptr<qorb::common::AsyncFunction<ShiftPage>>) {
                    // The pause on the worker keeps this load pending long enough for a test to
                    // change a filter meanwhile. The exception then ends the task as a failure.
                    QThread::msleep(300);
                    throw std::runtime_error("The service is down.");
                });
        } else {
            load = attendanceService->getShiftData(start, end, departmentIds, withoutDepartment, userIds, profileIds,
                                                   withoutProfile, limit, offset, context);
        }
        // Told in the same delivery as the tab's own handlers of the load.
        load->onEnded(this, [this](TaskPtr, bool) { ++loadsEnded; });
        // The end handler is attached to the failing and the real load alike. If one of them went
        // without it, the counters would stay unequal and settle() would run into its time limit.
        return load;
    }
    // The file holds the choice, as the registered serializer writes it.
    TaskPtr createShiftCalendarExportTask(const common::ExportFormats&, const common::WorkShiftExportFormat& format,
                                          const QDate&, const QDate&, const QList<int>& userIds,
                                          const common::CallerContext&) override
    {
        // Kept so that the test can compare the users the tab passed on with those its filter
        // should leave.
        exported = userIds;
        // The lambda holds its own copy of the format, since the reference passed in may be gone
        // by the time the task runs.
        return getTaskService()->createFunction<common::FileResult>(
            [format](std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>> task) {
                std::ostringstream out;
                {
                    // The inner block ends the archive's life before the stream is read, so
                    // anything it writes on closing is part of the file's data.
                    qorb::serialization::JsonOutputArchive ar(out);
                    // Going through the registry by type name, not calling a serializer directly,
                    // makes the export test cover the registration as well. The field name
                    // "format" must be the one used for reading back.
                    qorb::serialization::DTOSerializers::qserializers.at(ExportType)(ar, QVariant::fromValue(format),
                                                                                     std::string("format"));
                }
                common::FileResult file;
                file.name_ = QStringLiteral("shifts.xlsx");
                file.data_ = QByteArray::fromStdString(out.str());
                task->setResult(file);
            });
    }

public:
    // The key under which the type is looked up for both writing and reading. It has to match the
    // registered name letter for letter.
    static inline const std::string ExportType = "sarvik::common::WorkShiftExportFormat";
    static inline QList<int> exported;

private:
    // Unlike the request list, these counters belong to one tab: a new tab starts balanced at 0
    // and 0, whatever became of the loads of the tab before it.
    int loadsAsked = 0;
    int loadsEnded = 0;
};

// The export choice, answered with what the test set.
class ExportChoice
    : public caltest::StandInDialog<common::IWorkShiftExportFormatSelectorDialog, common::details::IDialogBaseMeta>
{
public:
    using StandInDialog::StandInDialog;
    // The choice is static because the program makes the dialog through its binding and the test
    // never holds the object. It must be set before the export button is clicked.
    common::WorkShiftExportFormat getFormat() const override { return chosen; }
    static inline common::WorkShiftExportFormat chosen;
};

// A page of the plug-in for interface P: a tool-bar row above its tabs.
template <typename P>
class PlainTabPage : public client::TabPageBase, public common::ITypedPageBase<P>
{
public:
    PlainTabPage(std::shared_ptr<client::core::SessionServiceBundle> bundle,
                 std::shared_ptr<qorb::common::AsyncTaskService> tasks, const QMap<QString, QVariant>& args)
        : TabPageBase(std::move(bundle), std::move(tasks), args)
    {
        auto* layout = new QVBoxLayout(this);
        // Made without a parent; adding it to the page's layout on the next line gives it its
        // owner.
        bar = new QHBoxLayout;
        layout->addLayout(bar);
        tabs = new QTabWidget(this);
        layout->addWidget(tabs);
    }

protected:
    QTabWidget* getTabWidget() const override { return tabs; }
    // Empty because the constructor has already laid out the page.
    void initUi(const db::SavedPage&) override {}
    QHBoxLayout* getToolbarLayout() override { return bar; }

private:
    QHBoxLayout* bar = nullptr;
    QTabWidget* tabs = nullptr;
};

// The calendar page of the plug-in: the work-shift tab alone.
class ProofPage : public PlainTabPage<common::ICalendarPage>
{
public:
    using PlainTabPage::PlainTabPage;

    // Null until initTabs() has run, which is why openTab() tests it while waiting for the page.
    ProofTab* tab = nullptr;

protected:
    void initTabs(const db::SavedPage&) override
    {
        // Made through the factory so that the plug-in's own binding supplies the services. If
        // another class were bound to the interface, the cast would give null and openTab() would
        // give up after its wait.
        tab = dynamic_cast<ProofTab*>(client::UIFactory::createTab<common::IWorkShiftTab>(this, {}));
    }
};

// The basic reports page, keeping the report filter of every tab it was
// opened with.
class ReportsStandIn : public PlainTabPage<common::IBasicReportsPage>
{
public:
    using PlainTabPage::PlainTabPage;

    // Static, so the filters can be read without holding the page that collected them. cleanup()
    // empties it, and the report tests wait for its size to become 1.
    static inline QList<db::SavedFilterFilter> opened;

protected:
    void initTabs(const db::SavedPage& saved) override
    {
        // The page may be opened without saved tabs, and then there is no filter to collect. The
        // loop below likewise passes over a tab that carries no data.
        if (saved.getTabData().isNull())
            return;
        for (const db::SavedPage_TabData& tab : saved.getTabData().toList()) {
            if (const auto data = tab.getTabData())
                opened << client::uihelper::getComponentFilter(*data, nullptr);
        }
    }
};

class ProofPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    ProofPlugin() : TestClientPlugin(QStringLiteral("Work-shift proof")) {}
    void load()
    {
        using namespace client::registration;
        bindPage<common::ICalendarPage, ProofPage, qorb::common::AsyncTaskService>();
        bindPage<common::IBasicReportsPage, ReportsStandIn, qorb::common::AsyncTaskService>();
        // The services are listed in the order of ProofTab's constructor: attendance, registry,
        // file dialogs. Changing one list means changing the other.
        bindTab<common::IWorkShiftTab, ProofTab, Proxy<common::IAttendanceAPIService>,
                Unnamed<client::core::ITaskRegistry>, Unnamed<client::core::IFileDialogHandler>>();
    }
    void unload() override
    {
        // Takes back exactly what load() bound, under the same interface types. A new binding in
        // load() needs its line here.
        client::UIFactory::pageBindings.erase(typeid(common::ICalendarPage));
        client::UIFactory::pageBindings.erase(typeid(common::IBasicReportsPage));
        client::UIFactory::tabBindings.erase(typeid(common::IWorkShiftTab));
    }
};

using Changes = fixtures::StoreChanges;

} // namespace shiftproof

using namespace shiftproof;

// Qt Test runs the slots in the order they are declared. The program, the staff and the month of
// card reads are made once in initTestCase() and shared, while init() and cleanup() run around
// each test and each data row. A test must therefore undo whatever cleanup() does not, such as a
// changed name or setting.
class WorkShiftTabProofTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void filtersNarrowTheShiftRequest_data();
    void filtersNarrowTheShiftRequest();
    void thePagerAsksPageByPage();
    void eachKindOfDayIsDetectedByTheRule_data();
    void eachKindOfDayIsDetectedByTheRule();
    void detectedShiftsAreTheRulesAndAcceptedOnesStored();
    void aFailedLoadLetsTheWaitingReloadRun();
    void theSecondPressCancelsTheGuess();
    void aDoubleClickOpensTheDaysActivitiesReport();
    void theReportButtonOpensTheShownUsersActivitiesOfThePeriod();
    void aDayOffOverADelegacyWarnsThatItHidesIt();
    void automaticLoadingGuessesAfterEveryLoad();
    void aDepartmentLimitedOperatorWorksOnItsUsersOnly();
    void theExportWritesTheChosenFormat_data();
    void theExportWritesTheChosenFormat();
    // Last: another workstation's backend takes over the process's
    // department look-up for good.
    void anotherWorkstationsLockRefusesThatUsersMonthOnly();

private:
    ProofTab* openTab(const QString& operatorName, int pageSize = 50);
    bool choosePageSize(ProofTab& tab, int size);
    bool settle(ProofTab& tab);
    QStringList shownUsers(ProofTab& tab) const;
    // "<user> <MM-dd> <shift>" of the shown guesses.
    QStringList guessesShown(ProofTab& tab) const;
    QModelIndex cell(ProofTab& tab, const QString& user, const QDate& day) const;
    QList<QModelIndex> cells(ProofTab& tab, const QString& user, const QList<QDate>& days) const;
    void select(ProofTab& tab, const QList<QModelIndex>& cells);
    bool openEditor(ProofTab& tab);
    bool clickSave(ProofTab& tab, const QStringList& users);
    QStringList storedEntries(const QStringList& users);
    static QStringList entriesOf(const QString& user, const QList<QDate>& days);
    QList<int> idsOf(const QStringList& users) const;
    void check(client::core::CheckableEntityModel* model, const QString& text);
    OtherWorkstation& elsewhere();
    void storeStaff();
    void storeSite();
    void presentTheMonth();
    static quint64 cardOf(const QString& user);

    // Members are built in the order declared, and program takes a reference to screens, so
    // screens must come first.
    fixtures::ScreenFixture screens{{{calendarKey(), int(Level::FullAccess)}, {reportsKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    ProofPlugin plugin;
    std::shared_ptr<backend::ManualClock> clock;
    std::unique_ptr<fixtures::AttendanceSite> site;
    // Stays empty until elsewhere() is called, so the tests ahead of the lock test run without a
    // second backend.
    std::unique_ptr<OtherWorkstation> otherWorkstation;
};

void WorkShiftTabProofTest::initTestCase()
{
    // The backend's clock starts the month shown, so that the controller
    // stamps each read with the hour it was made.
    clock = std::make_shared<backend::ManualClock>(QDateTime(firstDay(), QTime(0, 0)).toUTC());
    // Has to come before program.start(), so that the clock is in place when the backend is
    // created.
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    program.start();
    if (!screens.isStarted())
        return;
    screens.addOperator(Rival, {{calendarKey(), int(Level::FullAccess)}});
    // The bindings exist before the plug-in is registered and before any window opens, as
    // openTab() needs the calendar page bound.
    plugin.load();
    client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->registerPlugin(&plugin);
    caltest::bindStandIn<common::IWorkShiftExportFormatSelectorDialog, ExportChoice>();
    caltest::bindStandIn<common::ITakeDayOffDialog, caltest::TakeDayOff>();
    site = std::make_unique<fixtures::AttendanceSite>(screens.store());
    storeStaff();
    storeSite();
    // The order matters: the reads name users from storeStaff() and readers from storeSite(), so
    // both have to be stored by now.
    presentTheMonth();

    // The clerk changes Sales only.
    site->administer(fixtures::Clerk, QStringLiteral("Sales"), DepartmentLevel::Modify);
    site->persist();
}

// Early 06:00-13:59, Late 14:00-21:59 and Night 22:00-05:59 closing at noon;
// Sales' profile offers the first two, Plant's all three.
void WorkShiftTabProofTest::storeStaff()
{
    site->addDepartment(QStringLiteral("Sales"));
    site->addDepartment(QStringLiteral("Plant"));
    site->addDepartment(QStringLiteral("Empty"));
    // The tuples give the closing time before the start and end, while addShift() takes it last.
    // Night's reads end at 06:10 on the following day, ahead of its closing at noon.
    for (const auto& [name, order, closing, from, to] :
         {std::tuple{"Early", 1, QTime(0, 0), QTime(6, 0), QTime(13, 59)},
          std::tuple{"Late", 2, QTime(0, 0), QTime(14, 0), QTime(21, 59)},
          std::tuple{"Night", 3, QTime(12, 0), QTime(22, 0), QTime(5, 59)}}) {
        auto shift = site->addShift(QString::fromLatin1(name), order, from, to, closing);
        // The codes are the first letters E, L and N, and so differ from shift to shift.
        shift->setCode(QString::fromLatin1(name).left(1));
        shift->setCanBeAssignedAutomatically(true);
    }
    for (const auto& [name, shifts] : {std::pair{"Two shifts", QStringList{"Early", "Late"}},
                                       std::pair{"Three shifts", QStringList{"Early", "Late", "Night"}}}) {
        auto profile = site->addProfile(QString::fromLatin1(name), shifts);
        profile->setWorkdaySettings(db::WorktimeProfileWorkdaySettings::CompanyWorkdays);
        // The day-off test meets this figure twice: in the name of the menu entry it clicks and at
        // the end of the stored entry.
        profile->setDayOffDefaultTime(480);
    }
    site->addDayOffType(QStringLiteral("Vacation"));
    // Users are added in the order of Everyone, the same order in which the pager test expects to
    // find them. The department Empty gets nobody, which one of the filter rows needs.
    for (const QString& name : Everyone) {
        if (name.startsWith(QLatin1Char('N')))
            site->addUser(name);
        else if (name.startsWith(QLatin1Char('S')))
            site->addUser(name, QStringLiteral("Sales"), QStringLiteral("Two shifts"));
        else
            site->addUser(name, QStringLiteral("Plant"), QStringLiteral("Three shifts"));
    }
    site->persist();
}

// One controller: the gate's in and out readers and the canteen's reader,
// an attendance exception.
void WorkShiftTabProofTest::storeSite()
{
    using Direction = db::DoorReaderRelationDirection;
    // The canteen is an In reader, so its reads would begin a presence if they counted; the last
    // value, true, marks it as the exception. Without that mark the canteen-only days and the late
    // days begun at dawn would not test anything.
    site->addController(Controller, QStringLiteral("Main"),
                        {{QStringLiteral("gate-in"), QStringLiteral("Gate"), Direction::In},
                         {QStringLiteral("gate-out"), QStringLiteral("Gate"), Direction::Out},
                         {QStringLiteral("canteen"), QStringLiteral("Canteen"), Direction::In, true}},
                        cardOf, *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>(), clock);
}

// Everyone's cards held to the readers through the month.
void WorkShiftTabProofTest::presentTheMonth()
{
    // Gathered user by user, not by time: all of S001's month comes before the first read of S002.
    QList<Read> reads;
    for (const QString& user : Everyone) {
        for (const QDate& day : daysShown())
            reads << readsOf(user, day);
    }
    site->present(reads);
}

quint64 WorkShiftTabProofTest::cardOf(const QString& user)
{
    // S001 has card 700000, P001 700049 and N001 700064. The lookup gives -1 for a name not in
    // Everyone, and the unsigned sum then wraps to 699999, a number none of the users has.
    return 700000 + quint64(Everyone.indexOf(user));
}

void WorkShiftTabProofTest::cleanupTestCase()
{
    // Taken down in reverse: the second workstation was built on the screens the program still
    // runs, so it goes first, and the default clock is withdrawn once the program has stopped.
    otherWorkstation.reset();
    program.stop();
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void WorkShiftTabProofTest::init()
{
    // Done before each test and each data row, so that neither old requests nor an unused failure
    // carries over to the next.
    ProofTab::requests.clear();
    ProofTab::failing = 0;
}

void WorkShiftTabProofTest::cleanup()
{
    // The window closes before the entries are deleted, so no open tab still shows them. A tab
    // pointer from openTab() must not be used after this.
    program.closeMainWindow();
    // Just the four kinds of calendar entry are removed. Passages, staff and profiles stay for the
    // next test, and so would a calendar lock.
    screens.removeStored({EntityType::CalendarShiftEntry, EntityType::CalendarExtraWorkDayEntry,
                          EntityType::CalendarDayOffEntry, EntityType::CalendarDelegacyEntry});
    ReportsStandIn::opened.clear();
}

OtherWorkstation& WorkShiftTabProofTest::elsewhere()
{
    if (!otherWorkstation)
        otherWorkstation = std::make_unique<OtherWorkstation>(screens);
    return *otherWorkstation;
}

bool WorkShiftTabProofTest::settle(ProofTab& tab)
{
    // The short wait lets the event loop take up the click that came before. Without it the tab
    // could still count as settled from the previous load, and the wait would end before the new
    // one had begun.
    QTest::qWait(50);
    return QTest::qWaitFor([&] { return tab.settled(); }, Patience);
}

// Opened on this month, then one month back with the tab's button, that
// many users a page.
ProofTab* WorkShiftTabProofTest::openTab(const QString& operatorName, int pageSize)
{
    // Each step that fails gives a null pointer, not a test failure, so callers must check the
    // result. The page owns the tab.
    if (!program.openMainWindow(operatorName))
        return nullptr;
    program.mainWindow()->changePage(typeid(common::ICalendarPage), {}, std::nullopt, true, std::nullopt);
    ProofPage* page = nullptr;
    const bool loaded = QTest::qWaitFor(
        [&] {
            // Asked again at each poll, since the current page may still be another one while the
            // window changes over. The cast gives null until the calendar page is there.
            page = dynamic_cast<ProofPage*>(program.mainWindow()->currentPage().get());
            return page && page->tab && page->tab->isInitialized() && page->tab->settled();
        },
        Patience);
    if (!loaded)
        return nullptr;
    ProofTab& tab = *page->tab;
    // Clicked once the first load has settled, so the step back begins from a complete table, and
    // the page size is chosen after the month has loaded.
    QTest::mouseClick(tab.findChild<QPushButton*>(QStringLiteral("pbBackward")), Qt::LeftButton);
    if (!settle(tab))
        return nullptr;
    return choosePageSize(tab, pageSize) ? &tab : nullptr;
}

bool WorkShiftTabProofTest::choosePageSize(ProofTab& tab, int size)
{
    // The buttons are found by object name, pageSizeButton10 or pageSizeButton100 for instance. A
    // size without a button gives false and no click.
    auto* button = tab.findChild<QPushButton*>(QStringLiteral("pageSizeButton%1").arg(size));
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return settle(tab);
}

QStringList WorkShiftTabProofTest::shownUsers(ProofTab& tab) const
{
    QStringList shown;
    // Names in the order of the rows, for the current page alone. Tests compare the list as it is,
    // so it checks the sorting too.
    for (int row = 0; row < tab.model()->rowCount(); ++row)
        shown << tab.model()->getUser(tab.model()->index(row, 0))->getDisplayName();
    return shown;
}

QStringList WorkShiftTabProofTest::guessesShown(ProofTab& tab) const
{
    QStringList found;
    const auto* model = tab.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // Asked first because the guessed shift's name is read right after it; a cell without
            // a guess is passed over.
            if (model->isShiftGuessed(index))
                found << QStringLiteral("%1 %2 %3")
                             .arg(model->getUser(index)->getDisplayName(),
                                  model->getDate(index).toString(QStringLiteral("MM-dd")),
                                  model->getGuessedShift(index)->getName());
        }
    }
    found.sort();
    return found;
}

QModelIndex WorkShiftTabProofTest::cell(ProofTab& tab, const QString& user, const QDate& day) const
{
    // The row is -1 for a user who is not on the page shown, so the page must be large enough to
    // hold the user. A renamed user has to be looked up by the new display name.
    const int row = shownUsers(tab).indexOf(user);
    return tab.model()->index(row, tab.model()->getDateColumn(day));
}

QList<QModelIndex> WorkShiftTabProofTest::cells(ProofTab& tab, const QString& user, const QList<QDate>& days) const
{
    QList<QModelIndex> found;
    for (const QDate& day : days)
        found << cell(tab, user, day);
    return found;
}

// A click on the first cell, ctrl-clicks on the others.
void WorkShiftTabProofTest::select(ProofTab& tab, const QList<QModelIndex>& cells)
{
    auto* view = tab.findChild<QTableView*>(QStringLiteral("tableView"));
    for (int at = 0; at < cells.size(); ++at) {
        // The click point is taken in the viewport's coordinates, and for a cell scrolled out of
        // view it would lie outside. The first click, without a modifier, drops any earlier
        // selection, so each call starts afresh.
        view->scrollTo(cells.at(at));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, at ? Qt::ControlModifier : Qt::NoModifier,
                          view->visualRect(cells.at(at)).center());
    }
}

bool WorkShiftTabProofTest::openEditor(ProofTab& tab)
{
    auto* editor = tab.findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    return QTest::qWaitFor([&] { return editor->isEditorOpen(); }, Patience);
}

bool WorkShiftTabProofTest::clickSave(ProofTab& tab, const QStringList& users)
{
    auto* editor = tab.findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    // Waits for the editor to close and for the store to hold something for these users. A user
    // who had an entry beforehand meets the second condition at once, and then the closing alone
    // marks the save. The settling at the end covers the reload after it.
    return QTest::qWaitFor([&] { return !editor->isEditorOpen() && !storedEntries(users).isEmpty(); }, Patience)
        && settle(tab);
}

QStringList WorkShiftTabProofTest::storedEntries(const QStringList& users)
{
    QList<std::shared_ptr<db::User>> stored;
    // Reads each user afresh from the store instead of asking the tab, so the result shows what
    // was really saved.
    for (const QString& user : users)
        stored << std::static_pointer_cast<db::User>(
            screens.store().getById(EntityType::User, site->user(user), common::EntityQueryMethod::Current));
    return caltest::describeEntries(stored);
}

// The shift entries that storing the users' detected shifts on the days makes.
QStringList WorkShiftTabProofTest::entriesOf(const QString& user, const QList<QDate>& days)
{
    // The text has to match that of describeEntries(), for example "CalendarShiftEntry S001 03-04
    // Early". With days in ascending order one user's lines are already sorted; lines of several
    // users must be sorted by the caller.
    QStringList made;
    for (const QDate& day : days)
        made << QStringLiteral("CalendarShiftEntry %1 %2 %3")
                    .arg(user, day.toString(QStringLiteral("MM-dd")), shiftWorked(user, day));
    return made;
}

QList<int> WorkShiftTabProofTest::idsOf(const QStringList& users) const
{
    QList<int> ids;
    for (const QString& user : users)
        ids << site->user(user);
    // Sorted so that requests can be compared whatever order they list the users in; the caller
    // sorts the other side.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// As the selector's check box does.
void WorkShiftTabProofTest::check(client::core::CheckableEntityModel* model, const QString& text)
{
    // The recursive search also reaches entries below the top level. No other match flag is set,
    // so the whole text must be equal and not just a part of it.
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchRecursive);
    // A failed check here leaves this helper but not the calling test, which runs on although it
    // is already marked as failed.
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QVERIFY(model->setData(found.first(), Qt::Checked, Qt::CheckStateRole));
}

void WorkShiftTabProofTest::filtersNarrowTheShiftRequest_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("asked"); // the users of the request; ["-1"]: nobody
    QTest::addColumn<QList<int>>("profiles"); // -1: users without a profile
    QTest::addColumn<bool>("withoutProfile");

    // With no profile checked, the list stays empty and users without a profile are included, so
    // the department alone decides.
    QTest::newRow("a department") << "Sales" << QString() << Sales << QList<int>() << true;
    QTest::newRow("users in no department")
        << "(Users not in departments)" << QString() << QStringList{"N001"} << QList<int>() << true;
    QTest::newRow("a department nobody is in") << "Empty" << QString() << QStringList{"-1"} << QList<int>() << true;
    QTest::newRow("users without a profile")
        << QString() << "(Users not in worktime profile)" << QStringList{"N001"} << QList<int>{-1} << true;
    // Each Sales user has a profile, so the two filters share nobody. The request must then carry
    // -1, because an empty list would bring back all 65.
    QTest::newRow("a department and no profile")
        << "Sales"
        << "(Users not in worktime profile)" << QStringList{"-1"} << QList<int>{-1} << true;
}

// Every request names the users the operator reads that pass the filters:
// never the empty list that would stand for everyone.
void WorkShiftTabProofTest::filtersNarrowTheShiftRequest()
{
    QFETCH(QString, department);
    QFETCH(QString, profile);
    QFETCH(QStringList, asked);
    QFETCH(QList<int>, profiles);
    QFETCH(bool, withoutProfile);
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    // Before any filter the request names all 65 users. The set makes sure they are 65 different
    // ones and not some listed twice.
    QCOMPARE(QSet<int>(ProofTab::requests.last().users.cbegin(), ProofTab::requests.last().users.cend()).size(),
             Everyone.size());

    if (!department.isEmpty())
        check(tab->departments(), department);
    if (!profile.isEmpty())
        check(tab->profiles(), profile);
    QVERIFY(settle(*tab));
    // A copy, so that sorting the ids leaves the recorded request as it was.
    Request last = ProofTab::requests.last();
    std::sort(last.users.begin(), last.users.end());
    const QList<int> expected = asked == QStringList{"-1"} ? QList<int>{-1} : idsOf(asked);
    QCOMPARE(last.users, expected);
    QCOMPARE(last.profiles, profiles);
    QCOMPARE(last.withoutProfile, withoutProfile);
    // The table must agree with the request. Sales has 49 users and fits on the page of 50 that
    // openTab() chooses, so no second page is needed.
    QCOMPARE(shownUsers(*tab), expected == QList<int>{-1} ? QStringList() : asked);
}

// Ten a page, the next ten, then all 65 on a page of 100.
void WorkShiftTabProofTest::thePagerAsksPageByPage()
{
    ProofTab* tab = openTab(fixtures::Warden, 10);
    QVERIFY(tab);
    QCOMPARE(ProofTab::requests.last().limit, 10);
    QCOMPARE(ProofTab::requests.last().offset, 0);
    // S001 to S010. The pages are cut from the users in their stored order, and N001, first by
    // name, is not among them.
    QCOMPARE(shownUsers(*tab), Everyone.mid(0, 10));
    auto* pager = tab->findChild<QWidget*>(QStringLiteral("tablePager"));
    QTest::mouseClick(pager->findChild<QPushButton*>(QStringLiteral("nextButton")), Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(ProofTab::requests.last().offset, 10);
    QCOMPARE(shownUsers(*tab), Everyone.mid(10, 10));
    // Chosen while the second page is shown. All 65 can appear only if the load starts at the
    // beginning again: from offset 10 just 55 would be left.
    QVERIFY(choosePageSize(*tab, 100));
    QCOMPARE(ProofTab::requests.last().limit, 100);
    // The table sorts by name.
    QStringList everyone = Everyone;
    everyone.sort();
    QCOMPARE(shownUsers(*tab), everyone);
}

void WorkShiftTabProofTest::eachKindOfDayIsDetectedByTheRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("department");
    QTest::addColumn<bool>("atDawn"); // a canteen read before six
    QTest::addColumn<QString>("shown"); // the detected shift; empty: none

    // The kind travels as an int, since a test data column of the enum type would need that type
    // declared to Qt's meta-type system.
    QTest::newRow("early") << int(Worked::Early) << "S" << false << "Early";
    QTest::newRow("late") << int(Worked::Late) << "S" << false << "Late";
    QTest::newRow("night across midnight") << int(Worked::Night) << "P" << false << "Night";
    QTest::newRow("no passage") << int(Worked::Away) << "S" << false << QString();
    QTest::newRow("in only") << int(Worked::InOnly) << "S" << false << QString();
    QTest::newRow("a late day begun at the canteen") << int(Worked::Late) << "S" << true << "Late";
    QTest::newRow("only the canteen's reader and out") << int(Worked::CanteenOnly) << "S" << false << QString();
}

// The first working day of that kind in the department, as the month's
// card reads made it, shows the rule's shift after "Load shifts".
void WorkShiftTabProofTest::eachKindOfDayIsDetectedByTheRule()
{
    QFETCH(int, kind);
    QFETCH(QString, department);
    QFETCH(bool, atDawn);
    QFETCH(QString, shown);
    QString user;
    QDate day;
    for (const QString& candidate : Everyone) {
        for (const QDate& date : daysShown()) {
            // Once a user is found the remaining turns do nothing, so the first match stays.
            // Weekends are left out because they count as Away as well, and the row without a
            // passage is meant to test a working day.
            if (!user.isEmpty() || !candidate.startsWith(department) || date.dayOfWeek() > Qt::Friday)
                continue;
            // The dawn condition must match in both directions: the plain late row must not pick a
            // day that begins at the canteen, nor the canteen row a plain one.
            if (int(worked(candidate, date)) == kind && canteenAtDawn(candidate, date) == atDawn) {
                user = candidate;
                day = date;
            }
        }
    }
    QVERIFY(!user.isEmpty());
    // A page of 100 holds all 65 users, so the chosen one is certain to have a row.
    ProofTab* tab = openTab(fixtures::Warden, 100);
    QVERIFY(tab);
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("loadShiftButton")), Qt::LeftButton);
    QVERIFY(settle(*tab));
    const QModelIndex index = cell(*tab, user, day);
    QVERIFY(index.isValid());
    QCOMPARE(tab->model()->isShiftGuessed(index), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(tab->model()->getGuessedShift(index)->getName(), shown);
}

// "Load shifts" over all 65 users shows exactly the shifts they worked;
// the accepted cells become their shifts.
void WorkShiftTabProofTest::detectedShiftsAreTheRulesAndAcceptedOnesStored()
{
    ProofTab* tab = openTab(fixtures::Warden, 100);
    QVERIFY(tab);
    auto* load = tab->findChild<QPushButton*>(QStringLiteral("loadShiftButton"));
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(load->text(), QStringLiteral("Load shifts"));
    // The whole lists are compared, so a shift detected where none was worked fails the test just
    // as a missing one does.
    QCOMPARE(guessesShown(*tab), shiftsWorked(Everyone));

    // S001 and P002. What they worked on the chosen days comes from the rule and not from these
    // variable names: before the first Monday P002 has (2 - 1) % 3 = 1, a late shift.
    const QString early = Sales.first(), night = Plant.at(1);
    const QList<QDate> days = daysWorked(early, 3), nights = daysWorked(night, 2);
    QDate away = firstDay();
    // Ends within the first week at the latest, because weekends count as Away.
    while (worked(early, away) != Worked::Away)
        away = away.addDays(1);
    QToolButton* assign = tab->tools()->getToolButton(client::AbstractWorkShiftTab::AssignDetectedShiftsButton);
    select(*tab, {cell(*tab, early, days.first())});
    // The cell does hold a detected shift, so the closed editor is the one reason left for
    // refusing.
    QCOMPARE(assign->toolTip(), QStringLiteral("Editor is not open"));
    QVERIFY(openEditor(*tab));
    // While editing, the users and days shown (and so the locked calendars) stay.
    QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("filterFrame"))->isEnabled());
    QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("pbForward"))->isEnabled());
    QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("tablePager"))->isEnabled());
    select(*tab, {cell(*tab, early, away)});
    QCOMPARE(assign->toolTip(), QStringLiteral("The selection has no detected shifts to assign"));
    // The day without a detected shift is selected along with the others: it must neither disable
    // the button nor leave an entry of its own.
    select(*tab, cells(*tab, early, days) + cells(*tab, night, nights) + QList<QModelIndex>{cell(*tab, early, away)});
    QVERIFY(assign->isEnabled());
    QTest::mouseClick(assign, Qt::LeftButton);
    QVERIFY(clickSave(*tab, {early, night}));
    QStringList expected = entriesOf(early, days) + entriesOf(night, nights);
    // P002's lines sort before those of S001, although they were appended after them.
    expected.sort();
    // S002 was not selected and is asked for as well, which would reveal entries stored for a user
    // nobody chose.
    QCOMPARE(storedEntries({early, night, Sales.at(1)}), expected);
}

// The first load fails while a filter change waits: the waiting reload
// still runs and shows the filter's users.
void WorkShiftTabProofTest::aFailedLoadLetsTheWaitingReloadRun()
{
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    const int before = ProofTab::requests.size();
    // Set after the tab has opened, so it hits the load of the click below and none of those made
    // while opening.
    ProofTab::failing = 1;
    auto* pager = tab->findChild<QWidget*>(QStringLiteral("tablePager"));
    // Clicked directly and not through choosePageSize(), which would wait for the load to end. The
    // filter has to change while that load is still pending.
    QTest::mouseClick(pager->findChild<QPushButton*>(QStringLiteral("pageSizeButton10")), Qt::LeftButton);
    check(tab->departments(), QStringLiteral("Plant"));
    QVERIFY(settle(*tab));
    // At least two more: the load that failed and the reload that waited for it.
    QVERIFY(ProofTab::requests.size() >= before + 2);
    Request last = ProofTab::requests.last();
    std::sort(last.users.begin(), last.users.end());
    QCOMPARE(last.users, idsOf(Plant));
    // The request names all 15 Plant users, while the page shows ten of them: the page size chosen
    // by the failed load still applies.
    QCOMPARE(shownUsers(*tab), Plant.mid(0, 10));
}

// "Load shifts" reads "Cancel" while the guess runs; pressed again, it
// cancels it: nothing is detected, and the tab loads pages as before.
void WorkShiftTabProofTest::theSecondPressCancelsTheGuess()
{
    // Must come before openTab(), because the tab's constructor decides whether its guesses are
    // held. The guard below resets it even when a check leaves the test early.
    ProofTab::holdGuesses = true;
    const auto release = qScopeGuard([] { ProofTab::holdGuesses = false; });
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    auto* load = tab->findChild<QPushButton*>(QStringLiteral("loadShiftButton"));
    QTest::mouseClick(load, Qt::LeftButton);
    // Compared right after the click, with no wait in between, so the button must change its text
    // at once.
    QCOMPARE(load->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(load, Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(load->text(), QStringLiteral("Load shifts"));
    QVERIFY(guessesShown(*tab).isEmpty());
    // A page load after the cancelled guess shows that the tab is not left waiting for it.
    QVERIFY(choosePageSize(*tab, 10));
    QCOMPARE(ProofTab::requests.last().limit, 10);
    QCOMPARE(shownUsers(*tab), Everyone.mid(0, 10));
}

// A double click on a cell opens the basic reports page on that user's
// activities of that day.
void WorkShiftTabProofTest::aDoubleClickOpensTheDaysActivitiesReport()
{
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    const QString user = Sales.at(4);
    // The Wednesday after the first Monday, the 9th at the latest and therefore inside the month
    // shown.
    const QDate day = firstMonday().addDays(2);
    auto* view = tab->findChild<QTableView*>(QStringLiteral("tableView"));
    const QModelIndex index = cell(*tab, user, day);
    QVERIFY(index.isValid());
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    // The page opens through the event loop, so the test waits for the filter to arrive before it
    // looks at the current page.
    QTRY_COMPARE_WITH_TIMEOUT(ReportsStandIn::opened.size(), 1, Patience);
    QVERIFY(dynamic_cast<ReportsStandIn*>(program.mainWindow()->currentPage().get()));
    const db::SavedFilterFilter filter = ReportsStandIn::opened.first();
    QCOMPARE(filter.getReportGeneral()->getReportType(), std::optional<int>(4)); // a day's activities
    QCOMPARE(filter.getDateSelection()->getSelectedDateFrom(), std::optional<QDate>(day));
    QCOMPARE(filter.getDateSelection()->getSelectedDateTo(), std::optional<QDate>(day));
    QCOMPARE(filter.getUserSelection()->getSelectedUser(), std::optional<int>(site->user(user)));
}

// The report button opens the basic reports page on the users' activities
// over the period the tab shows, its end included.
void WorkShiftTabProofTest::theReportButtonOpensTheShownUsersActivitiesOfThePeriod()
{
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    check(tab->departments(), QStringLiteral("Sales"));
    QVERIFY(settle(*tab));
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("reportButton")), Qt::LeftButton);
    // Exactly one filter is expected, because cleanup() has emptied the list after the test
    // before.
    QTRY_COMPARE_WITH_TIMEOUT(ReportsStandIn::opened.size(), 1, Patience);
    QVERIFY(dynamic_cast<ReportsStandIn*>(program.mainWindow()->currentPage().get()));
    const db::SavedFilterFilter filter = ReportsStandIn::opened.first();
    QCOMPARE(filter.getReportGeneral()->getReportType(), std::optional<int>(3)); // the users' monthly activities
    QCOMPARE(filter.getDateSelection()->getSelectedDateFrom(), std::optional<QDate>(firstDay()));
    QCOMPARE(filter.getDateSelection()->getSelectedDateTo(), std::optional<QDate>(daysShown().last()));
    QList<int> users;
    const auto items = filter.getUserSelection()->getSelectedUsers()->getItems();
    // The ids are collected and sorted, as the order of the users in the filter does not matter
    // here.
    for (int at = 0; at < items.size(); ++at)
        users << items.at(at).getEntityId().value_or(0);
    std::sort(users.begin(), users.end());
    QCOMPARE(users, idsOf(Sales));
}

// A day off given over a day with a delegacy hides the delegacy: the tab
// says whose days those are, naming the user as stored, and both entries are stored.
void WorkShiftTabProofTest::aDayOffOverADelegacyWarnsThatItHidesIt()
{
    const QString user = Sales.at(2);
    // The added text holds a tag and a character entity. Put into the rich text message unescaped,
    // it would be shown as bold type and a single sign, not as the name that is stored.
    const QString named = user + QStringLiteral(" <b>&amp;</b>");
    const auto rename = [this, user](const QString& name) {
        auto stored = std::static_pointer_cast<db::User>(
            screens.store().getById(EntityType::User, site->user(user), common::EntityQueryMethod::Current));
        stored->setDisplayName(name);
        screens.store().update(EntityType::User, stored);
    };
    rename(named);
    // The staff are shared by all tests and cleanup() does not restore names. Without this guard
    // the later tests would look for S003 in vain.
    const auto restore = qScopeGuard([&] { rename(user); });
    const QDate day = firstMonday().addDays(1);
    Changes delegacy(screens.store());
    auto entry = delegacy.create<db::CalendarDelegacyEntry>();
    entry->setDate(day);
    delegacy.link(std::make_shared<db::UserCalendarEntriesRelation>(), site->calendar(user), entry->getId());
    // Stored before the tab opens, so that the first load already brings the delegacy.
    delegacy.persist();
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    QVERIFY(openEditor(*tab));
    // The table shows display names, so the row is found by the changed name, while the site's own
    // look-ups below still use the original one.
    const QModelIndex index = cell(*tab, named, day);
    select(*tab, {index});
    // In place before the menu entry is clicked, so that the warning finds its answer waiting.
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    fixtures::AsyncMessageBoxAnswers told;
    auto* view = tab->findChild<QTableView*>(QStringLiteral("tableView"));
    const QPoint point = view->visualRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
    // Sent and not posted: the event is handled before the call returns, so the menu can be asked
    // for on the next line.
    QApplication::sendEvent(view->viewport(), &event);
    QMenu* menu = tab->manager()->currentMenu();
    QVERIFY(menu);
    // The entry's name is put together from the id of the day-off type and the default time set on
    // the profiles in storeStaff().
    QVERIFY(
        caltest::clickEntry(menu, QStringLiteral("DAYOFF__%1_480").arg(site->dayOffType(QStringLiteral("Vacation")))));
    QTRY_COMPARE_WITH_TIMEOUT(answers.asked.size(), 1, Patience);
    QCOMPARE(answers.asked.first().title, QStringLiteral("Delegacy hidden"));
    QCOMPARE(answers.asked.first().text,
             QStringLiteral("Some delegacies are hidden by day off entries. These delegacies will not be considered "
                            "because of the active day-off, but they will remain in the calendar. <br/> Days with "
                            "delegacies:<br/><br/>%1: %2 ")
                 .arg(named.toHtmlEscaped(), day.toString(common::DateTimeFormats::defaultDateFormat)));
    // The check above expects the escaped name in the message's source; this one expects the name
    // as stored in the text the operator reads.
    QVERIFY(fixtures::MessageBoxAnswers::shown(answers.asked.first()).contains(named + QStringLiteral(": ")));
    QVERIFY(clickSave(*tab, {user}));
    const QString date = day.toString(QStringLiteral("MM-dd"));
    // The day off did not replace the delegacy: both lines are there for the same date.
    QCOMPARE(storedEntries({user}),
             (QStringList{"CalendarDayOffEntry " + named + " " + date + " Vacation 480",
                          "CalendarDelegacyEntry " + named + " " + date}));
}

// Checked, the box is remembered and detects at once; a page loaded
// afterwards is detected again without a press.
void WorkShiftTabProofTest::automaticLoadingGuessesAfterEveryLoad()
{
    ProofTab* tab = openTab(fixtures::Warden, 100);
    QVERIFY(tab);
    // The setting outlives the tab and the program's window. Left behind, it would make tabs in
    // other tests detect on their own.
    const auto restore = qScopeGuard([] { QSettings().remove(QString::fromLatin1(ProofTab::loadShiftsKey)); });
    auto* box = tab->findChild<QCheckBox*>(QStringLiteral("loadShiftCheckbox"));
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(QSettings().value(QString::fromLatin1(ProofTab::loadShiftsKey)).toBool(), true);
    // The load button was not pressed, so these shifts come from checking the box alone.
    QCOMPARE(guessesShown(*tab), shiftsWorked(Everyone));

    check(tab->departments(), QStringLiteral("Plant"));
    QVERIFY(settle(*tab));
    QCOMPARE(shownUsers(*tab), Plant);
    // The filter change loaded a new page, and the guesses must cover the Plant users and no
    // longer hold any of Sales.
    QCOMPARE(guessesShown(*tab), shiftsWorked(Plant));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(QSettings().value(QString::fromLatin1(ProofTab::loadShiftsKey)).toBool(), false);
}

// The clerk changes Sales only: Sales alone is asked for, shown, detected
// and saved.
void WorkShiftTabProofTest::aDepartmentLimitedOperatorWorksOnItsUsersOnly()
{
    ProofTab* tab = openTab(fixtures::Clerk);
    QVERIFY(tab);
    Request last = ProofTab::requests.last();
    std::sort(last.users.begin(), last.users.end());
    // No filter is set, so the narrowing to Sales comes from the operator's rights. The ids are in
    // the request itself and not just missing from the table.
    QCOMPARE(last.users, idsOf(Sales));
    QCOMPARE(shownUsers(*tab), Sales);
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("loadShiftButton")), Qt::LeftButton);
    QVERIFY(settle(*tab));
    QCOMPARE(guessesShown(*tab), shiftsWorked(Sales));
    QVERIFY(openEditor(*tab));
    const QString user = Sales.at(1);
    const QList<QDate> days = daysWorked(user, 1);
    select(*tab, cells(*tab, user, days));
    QTest::mouseClick(tab->tools()->getToolButton(client::AbstractWorkShiftTab::AssignDetectedShiftsButton),
                      Qt::LeftButton);
    QVERIFY(clickSave(*tab, {user}));
    // P001 is asked for too, to show that nothing was stored outside the clerk's department.
    QCOMPARE(storedEntries({user, Plant.first()}), entriesOf(user, days));
}

void WorkShiftTabProofTest::theExportWritesTheChosenFormat_data()
{
    using common::WorkShiftExportInclude;
    // The enum and the flags are passed as ints and turned back into their types in the test. The
    // last row's 0 is an empty set of flags.
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("includes");
    QTest::addColumn<bool>("guessed");
    QTest::newRow("codes of shifts and rest days")
        << 0 << int(WorkShiftExportInclude::Shift | WorkShiftExportInclude::Restday) << false;
    QTest::newRow("names of extra shifts, detected too") << 1 << int(WorkShiftExportInclude::ExtraShift) << true;
    QTest::newRow("time lines of nothing") << 2 << 0 << false;
}

// The export button asks for the content and a file; the file written holds
// the choice, read back equal through the registry, for the filtered users.
void WorkShiftTabProofTest::theExportWritesTheChosenFormat()
{
    QFETCH(int, format);
    QFETCH(int, includes);
    QFETCH(bool, guessed);
    // Must be set before the tab is made, since its constructor chooses the file dialogs. The
    // guard gives later tabs the program's own handler again.
    ProofTab::fileAnswers = std::make_shared<fixtures::FileDialogAnswers>();
    const auto forget = qScopeGuard([] { ProofTab::fileAnswers.reset(); });
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);
    check(tab->departments(), QStringLiteral("Plant"));
    QVERIFY(settle(*tab));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("shifts.xlsx"));
    ProofTab::fileAnswers->answers = QStringList{path, path};
    ExportChoice::chosen = {common::WorkShiftFormat(format), common::WorkShiftExportIncludes(QFlag(includes)), guessed};
    fixtures::MessageBoxAnswers answers(QMessageBox::Ok);
    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), Patience);

    std::sort(ProofTab::exported.begin(), ProofTab::exported.end());
    // The export must go by the filter: 15 Plant users, not all 65.
    QCOMPARE(ProofTab::exported, idsOf(Plant));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::istringstream in(file.readAll().toStdString());
    QVariant back;
    {
        qorb::serialization::JsonInputArchive ar(in);
        // Reads with the same type name and field name that the export task wrote with.
        qorb::serialization::DTOSerializers::qdeserializers.at(ProofTab::ExportType)(ar, back, std::string("format"));
    }
    // Equal in all the fields the type compares, so a field lost in writing or reading makes the
    // row fail.
    QCOMPARE(back.value<common::WorkShiftExportFormat>(), ExportChoice::chosen);
}

// The rival has locked one Sales user's month from another workstation: a
// selection holding his day is refused even behind another user's day of
// the same month, and the other user's days alone are accepted and stored.
void WorkShiftTabProofTest::anotherWorkstationsLockRefusesThatUsersMonthOnly()
{
    const QString free = Sales.first(), locked = Sales.at(1);
    Changes locking(elsewhere().store());
    auto made = locking.create<db::UserCalendarLocking>();
    // The lock is tied to the month by its first day, to one user by the calendar link and to the
    // rival by the owner link. It is stored through the other workstation's store before the tab
    // opens.
    made->setFromDate(firstDay());
    locking.link(std::make_shared<db::UserCalendarLockingCalendarRelation>(), made->getId(), site->calendar(locked));
    auto owner = std::make_shared<db::UserCalendarLockingAdminRelation>();
    owner->setTimestamp(QDateTime::currentDateTime());
    locking.link(owner, made->getId(), site->operatorId(Rival));
    locking.persist();
    ProofTab* tab = openTab(fixtures::Warden);
    QVERIFY(tab);

    QTest::mouseClick(tab->findChild<QPushButton*>(QStringLiteral("loadShiftButton")), Qt::LeftButton);
    QVERIFY(settle(*tab));
    QVERIFY(openEditor(*tab));
    QToolButton* assign = tab->tools()->getToolButton(client::AbstractWorkShiftTab::AssignDetectedShiftsButton);
    const QList<QDate> days = daysWorked(free, 2);
    // The free user's cell is selected first and the locked one second. A check that looked at no
    // more than the first cell would let this selection through.
    select(*tab, {cell(*tab, free, days.first()), cell(*tab, locked, daysWorked(locked, 1).first())});
    QCOMPARE(assign->toolTip(), QStringLiteral("One or more selected dates are locked"));
    QVERIFY(!assign->isEnabled());
    // The first plain click drops the locked cell, so the button must become enabled again without
    // the editor being reopened.
    select(*tab, cells(*tab, free, days));
    QVERIFY(assign->isEnabled());
    QTest::mouseClick(assign, Qt::LeftButton);
    QVERIFY(clickSave(*tab, {free}));
    // Asking for both users shows that S001's two days were stored and that S002 got nothing.
    QCOMPARE(storedEntries({free, locked}), entriesOf(free, days));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(WorkShiftTabProofTest)
#include "tst_WorkShiftTabProof.moc"
