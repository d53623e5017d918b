// The time profiles page and the door profile page as the operator meets
// them: opened from the Access control menu of the real main window over the
// in-process backend, driven by clicks, and judged by what the store holds.
#include "../../client_core/models/columns/ColumnFixture.h"
#include "MessageBoxAnswers.h"
#include "StoreSeeding.h"
#include "DoorAssignments.h"
#include "OverviewReading.h"
#include "NextDialog.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "accesscontrol/AssignDoorProfileDialog.h"
#include "accesscontrol/DoorProfileHistoryDialog.h"
#include "accesscontrol/DoorProfileHistoryModel.h"
#include "accesscontrol/DoorProfilePage.h"
#include "accesscontrol/DoorProfileRulesOverview.h"
#include "accesscontrol/DoorProfilesTab.h"
#include "accesscontrol/DoorsTab.h"
#include "accesscontrol/TimeProfilePage.h"
#include "accesscontrol/TimeProfileRulesOverview.h"

#include "text/AsyncMessageBox.h"
#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "ui/UIFactory.h"
#include "injection/InjectorHelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorProfileDoorTimelineRelation.h"
#include "sarvik/db/DoorProfileNextProfileRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimeProfileTimelineRelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"
#include "sarvik/widgets/LegendWidget.h"
#include "sarvik/widgets/RangeSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QToolButton>
#include <QScopeGuard>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using fixtures::pageButton;
using fixtures::toolBarIn;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// The two operators the tests log in as. Editor is the fixture's Clerk and goes with the full
// access passed to screens; Reader does not exist until initTestCase adds him with read access, so
// no page can be opened for him earlier.
const QString& Editor = fixtures::Clerk;
const QString Reader = QStringLiteral("reader");
// Milliseconds. The waiting macros return as soon as their condition holds, so the full ten
// seconds are spent only when a test is about to fail.
constexpr int Patience = 10000;

// The privilege key belongs to the page's interface type, so the tests name no key text
// themselves: false gives the time profile page, true the door profile page.
QString key(bool doors)
{
    return doors ? common::Privilege::of<common::IDoorProfilePage>().getKey()
                 : common::Privilege::of<common::ITimeProfilePage>().getKey();
}

// Both pages get the same level, so an operator made with this map is a full editor or a plain
// reader on both alike.
QMap<QString, int> levels(Level level)
{
    return {{key(false), int(level)}, {key(true), int(level)}};
}

// Clicks the rows, the first plainly and the others with Ctrl, once each has shown.
bool clickRows(QAbstractItemView* view, const QStringList& texts)
{
    // Rows are found by the text they show, not by position, so sorting does not matter. The
    // lambda asks the view for its model on each call, so it follows a model that was replaced
    // while the rows were loading.
    return fixtures::clickRows(view, texts, Patience,
                               [view](const QString& text) { return fixtures::rowReading(view->model(), text); });
}

using fixtures::fresh;

// One group of the days with one timeline.
std::shared_ptr<db::TimelineGroup> groupOf(backend::StoreEntityService& store, DataSet& set, unsigned days,
                                           const std::shared_ptr<db::Timeline>& timeline, QTime from, QTime to)
{
    auto group = fresh<db::TimelineGroup>(store, set);
    // The days are a bit mask with one bit per weekday: 31 is 1+2+4+8+16, five days, and 127 sets
    // all seven. The cast passes the combined bits on as they are.
    group->setWeekdays(db::WeekdayType(days));
    timeline->setStartTime(from);
    timeline->setEndTime(to);
    // The link names both ends by id, so the timeline must already have its id when it comes in;
    // the callers get it from fresh. The group is returned unattached, and the caller links it to
    // a profile.
    set.addRelations(
        {RelationWithKeys(std::make_shared<db::TimelineGroupTimelinesRelation>(), group->getId(), timeline->getId())},
        DataSet::createdTag);
    return group;
}

std::shared_ptr<db::DoorProfile> doorProfile(backend::StoreEntityService& store, DataSet& set, const QString& name,
                                             int number)
{
    auto profile = fresh<db::DoorProfile>(store, set);
    profile->setName(name);
    // The seeded profiles take numbers from 20 up, each a different one. The removal test finds
    // the built-in controlled profile by its number 2 together with the built-in flag.
    profile->setNumber(number);
    // The editor always stores a colour; the history paints its rows with it.
    profile->setColor(int(qRgb(190, 225, 250)));
    return profile;
}

// The profile's group of the days holding one range of the door mode.
void addDoorRange(backend::StoreEntityService& store, DataSet& set, const std::shared_ptr<db::DoorProfile>& profile,
                  unsigned days, db::DoorTimelineOperation mode, QTime from, QTime to)
{
    // Builds the chain from the inside out: the range, then the group of days around it, then the
    // link from the profile. Each link needs the ids of both its ends, which fixes this order.
    auto range = fresh<db::DoorTimeline>(store, set);
    range->setOperation(mode);
    const auto group = groupOf(store, set, days, range, from, to);
    // Despite its name the relation leads from the profile to the group, not to the range: the
    // second id is the group's. The range is reached only through the group.
    set.addRelations(
        {RelationWithKeys(std::make_shared<db::DoorProfileDoorTimelineRelation>(), profile->getId(), group->getId())},
        DataSet::createdTag);
}

// "first-last #colour" in minutes of the day for every range the bar paints.
QStringList paintedOn(widgets::RangeSlider* bar)
{
    QStringList ranges;
    for (int i = 0; i < bar->getRangeCount(); ++i) {
        const widgets::RangeSlider::Range& range = bar->getRangeAt(i);
        // The bar keeps its bounds in hours as fractions, so 16:59 is about 16.983. Times 60 that
        // may land just beside 1019, and qRound brings it back to the whole minute. The range
        // 08:00 to 16:59 in QColor(64, 255, 64) reads "480-1019 #40ff40".
        ranges << QStringLiteral("%1-%2 %3")
                      .arg(qRound(range.interval().getLower() * 60))
                      .arg(qRound(range.interval().getUpper() * 60))
                      .arg(range.getColor().name());
    }
    return ranges;
}

// Writes the expected text in exactly the format of paintedOn, since the two are compared as
// strings; a change to one needs the same change in the other.
QString painted(int first, int last, const QColor& color)
{
    return QStringLiteral("%1-%2 %3").arg(first).arg(last).arg(color.name());
}

} // namespace

// One program and one store serve the whole class. QtTest calls init and cleanup around every test
// and every data row, so the questions and the main window start anew each time, while what was
// stored stays for the tests that follow.
class tst_ProfilePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The slots run in this order and build on each other. The first expects the time profiles as
    // seeded and removes Weekdays; the history test reads the Lobby assignment saved by the test
    // of the new assignment, so run alone it has no such assignment to show.
    void timeProfilesAreShownAndRemovedAsAllowed();
    void aNewKeepOpenProfileIsAssignedToTwoDoorsFromTomorrow();
    void theAssignmentDialogRefuses_data();
    void theAssignmentDialogRefuses();
    void aMinutePassedBeforeTheSaveKeepsTheDialogOpen();
    void theHistoryShowsADoorsAssignments();
    void aReaderOnlyViewsAndTheFacadeRefusesHim();
    void aRemovedProfileHandsOverItsAssignments();
    void overviewsPaintOnlyTheirOwnTimelines();

private:
    template <typename Page>
    Page* openPage(const QString& operatorName, const QString& item)
    {
        if (!program.openLoadedPage<Page>(operatorName, QStringLiteral("Access control"), item))
            return nullptr;
        // The page is asked for anew at every use instead of being kept, since events handled
        // during the wait below may change it. The cast gives null when another kind of page is
        // current, and the caller's QVERIFY then ends the test.
        const auto current = [this] { return dynamic_cast<Page*>(program.mainWindow()->currentPage().get()); };
        // Lets the event loop run for a moment, so that work queued while the page was opening is
        // done before its state is judged.
        QTest::qWait(20);
        return current() && current()->isInitialized() ? current() : nullptr;
    }
    // The door profile page on its doors tab with the doors' rows clicked;
    // null when one does not show.
    client::DoorProfilePage* onDoorsTab(const QStringList& doorNames);
    // The names as stored, sorted so that the order of the store does not matter. Built-in
    // profiles appear here without the brackets they have in the list: "Never", not "(Never)".
    QStringList storedTimeProfiles();
    // "Gate:Night open[from-to]" for every stored assignment of the doors, sorted.
    QString storedAssignments(const QMap<int, QString>& doors = {});

    // The order of these members matters: program is built on screens, so screens must be
    // constructed first and destroyed last, and C++ takes that order from the declarations.
    fixtures::ScreenFixture screens{levels(Level::FullAccess)};
    fixtures::ProgramScreens program{screens};
    // Answers every message box with Yes and records it in asked, so no test stops at a box and
    // each can check afterwards what the operator was told.
    fixtures::AllMessageBoxAnswers questions{QMessageBox::Yes};
    // Ids of the two seeded doors, 0 until initTestCase has stored them.
    int lobby = 0;
    int gate = 0;
};

void tst_ProfilePages::initTestCase()
{
    program.start();
    // Without a started fixture there is no store to fill, so seeding ends here and the door ids
    // stay 0.
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, levels(Level::ReadAccess));
    backend::StoreEntityService& store = screens.store();
    // Everything seeded is gathered in one set and stored by a single call at the end, so the
    // relations can name entities that are not in the store yet.
    auto set = std::make_shared<DataSet>();
    auto weekdays = fresh<db::TimeProfile>(store, *set);
    weekdays->setName(QStringLiteral("Weekdays"));
    const auto office = groupOf(store, *set, 31, fresh<db::AccessTimeline>(store, *set), QTime(8, 0), QTime(16, 59));
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::TimeProfileTimelineRelation>(), weekdays->getId(), office->getId())},
        DataSet::createdTag);
    // Guarded serves two purposes: the privilege linked to it makes the backend refuse its
    // removal, and as it has no timelines it is also the profile whose week is shown empty.
    auto guarded = fresh<db::TimeProfile>(store, *set);
    guarded->setName(QStringLiteral("Guarded"));
    auto privilege = fresh<db::AccessPrivilege>(store, *set);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), guarded->getId(), privilege->getId())},
        DataSet::createdTag);
    addDoorRange(store, *set, doorProfile(store, *set, QStringLiteral("Night open"), 20), 127,
                 db::DoorTimelineOperation::Open, QTime(20, 0), QTime(23, 59));
    // The managers-only range is what makes the assignment dialog ask for managers. The doors
    // below get none, and the refusal tests rely on that.
    addDoorRange(store, *set, doorProfile(store, *set, QStringLiteral("Managed"), 21), 31,
                 db::DoorTimelineOperation::ManagersOnly, QTime(6, 0), QTime(7, 59));
    auto lobbyDoor = fresh<db::Door>(store, *set);
    lobbyDoor->setName(QStringLiteral("Lobby"));
    auto gateDoor = fresh<db::Door>(store, *set);
    gateDoor->setName(QStringLiteral("Gate"));
    store.persistDataSet(set);
    lobby = lobbyDoor->getId();
    gate = gateDoor->getId();
}

void tst_ProfilePages::cleanupTestCase()
{
    program.stop();
}

void tst_ProfilePages::init()
{
    // Boxes recorded by an earlier test would otherwise satisfy a later check. Two rows of the
    // refusal test wait for "Invalid interval" and two for "Missing managers", so the second of
    // each pair could pass on the box of the first.
    questions.asked.clear();
}

void tst_ProfilePages::cleanup()
{
    // Runs after a failed test too, so the next openPage starts without a window left over from
    // another operator.
    program.closeMainWindow();
}

QStringList tst_ProfilePages::storedTimeProfiles()
{
    QStringList names;
    for (const auto& profile : screens.stored<db::TimeProfile>())
        names << profile->getName();
    names.sort();
    return names;
}

client::DoorProfilePage* tst_ProfilePages::onDoorsTab(const QStringList& doorNames)
{
    // Each lookup is skipped once the one before it gave null, so a missing page or widget ends in
    // the single warning below instead of a crash.
    auto* page = openPage<client::DoorProfilePage>(Editor, QStringLiteral("Door profiles"));
    auto* doorsTab = page ? page->findChild<client::DoorsTab*>() : nullptr;
    auto* tabs = page ? page->findChild<QTabWidget*>(QStringLiteral("tabWidget")) : nullptr;
    auto* doors = doorsTab ? doorsTab->findChild<QTableView*>(QStringLiteral("tableView")) : nullptr;
    if (!tabs || !doors) {
        qWarning() << "No doors tab on the door profile page";
        return nullptr;
    }
    tabs->setCurrentIndex(1);
    // An empty list of names clicks nothing and still returns the page; the "no door" row of the
    // refusal test uses this.
    return clickRows(doors, doorNames) ? page : nullptr;
}

QString tst_ProfilePages::storedAssignments(const QMap<int, QString>& chosen)
{
    // The default doors are put together at the call because their ids are known only after
    // seeding. An empty map therefore means Lobby and Gate, not "no doors".
    const QMap<int, QString> doors = chosen.isEmpty()
        ? QMap<int, QString>{{lobby, QStringLiteral("Lobby")}, {gate, QStringLiteral("Gate")}}
        : chosen;
    return storedDoorAssignments(screens, doors).join(QLatin1Char(' '));
}

void tst_ProfilePages::timeProfilesAreShownAndRemovedAsAllowed()
{
    auto* page = openPage<client::TimeProfilePage>(Editor, QStringLiteral("Time profiles"));
    QVERIFY(page);
    SCREEN_CHILD(QListView, list, page, "profilesList");
    // The two seeded profiles and the two built-in ones, Always and Never.
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 4, Patience);

    // The week of the selected profile: Monday to Friday 08:00 to 16:59, green.
    QVERIFY(clickRows(list, {QStringLiteral("Weekdays")}));
    auto* overview = page->findChild<client::TimeProfileRulesOverview*>();
    QVERIFY(overview);
    const QString office = painted(8 * 60, 16 * 60 + 59, QColor(64, 255, 64));
    const auto bars = overview->dayBars();
    QVERIFY(bars.size() >= 7);
    // Each bar must be either empty or hold exactly the office range, so a count of five proves
    // that five days are painted and the rest are not. Counting keeps the check independent of the
    // day on which the week starts.
    int officeDays = 0;
    for (auto* bar : bars) {
        QVERIFY(!bar->isEnabled());
        // The ground colour of a bar stands for the time outside all ranges: red here, since a
        // time profile denies access unless a range grants it.
        QCOMPARE(bar->getDefaultBarColor(), QColor(255, 64, 64));
        QVERIFY(paintedOn(bar).isEmpty() || paintedOn(bar) == QStringList{office});
        officeDays += paintedOn(bar).isEmpty() ? 0 : 1;
    }
    QCOMPARE(officeDays, 5);
    QCOMPARE(legendOf(*overview), (QStringList{"Access denied", "Access always granted"}));

    client::SmartToolBar* bar = toolBarIn(page, QStringLiteral("listToolbarWrapper"));
    QVERIFY(bar);
    QToolButton* remove = bar->getToolButton(client::uihelper::Delete2);
    QVERIFY(remove);
    // Built-in profiles are never removed from here.
    QVERIFY(clickRows(list, {QStringLiteral("(Never)")}));
    QTRY_VERIFY(!remove->isEnabled());

    // A profile in use is refused by the backend, which says so; it stays.
    QVERIFY(clickRows(list, {QStringLiteral("Guarded")}));
    QTRY_VERIFY(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    // Removal first asks for confirmation, and that box is recorded as well, so the refusal is
    // searched for among all of them instead of being expected at a fixed place.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(questions.asked.begin(), questions.asked.end(),
                                         [](const auto& question) {
                                             return question.text.contains(QStringLiteral("used by access privileges"));
                                         }),
                             Patience);
    QCOMPARE(storedTimeProfiles(), (QStringList{"Always", "Guarded", "Never", "Weekdays"}));

    // An unused one goes once the question is answered Yes.
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    // A profile without rules clears the week.
    QTRY_VERIFY(std::all_of(bars.begin(), bars.end(), [](auto* day) { return paintedOn(day).isEmpty(); }));
    QCOMPARE(legendOf(*overview), QStringList{"Access denied"});
    QVERIFY(clickRows(list, {QStringLiteral("Weekdays")}));
    QTRY_VERIFY(remove->isEnabled());
    // Drops the boxes from the attempt on Guarded, so that the first one recorded is the
    // confirmation question about Weekdays.
    questions.asked.clear();
    QTest::mouseClick(remove, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(storedTimeProfiles(), (QStringList{"Always", "Guarded", "Never"}), Patience);
    QVERIFY(!questions.asked.isEmpty() && questions.asked.first().text.contains(QStringLiteral("(Weekdays)")));
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 3, Patience);
}

void tst_ProfilePages::aNewKeepOpenProfileIsAssignedToTwoDoorsFromTomorrow()
{
    auto* page = openPage<client::DoorProfilePage>(Editor, QStringLiteral("Door profiles"));
    QVERIFY(page);
    auto* profilesTab = page->findChild<client::DoorProfilesTab*>();
    auto* doorsTab = page->findChild<client::DoorsTab*>();
    QVERIFY(profilesTab && doorsTab);
    SCREEN_CHILD(QListView, profiles, profilesTab, "profilesList");
    // Selected on the first tab only so that the assignment dialog, opened later from the doors
    // tab, comes up with this profile already chosen; the dialog code below checks that.
    QVERIFY(clickRows(profiles, {QStringLiteral("Night open")}));
    SCREEN_CHILD(QTabWidget, tabs, page, "tabWidget");
    tabs->setCurrentIndex(1);
    SCREEN_CHILD(QTableView, doors, doorsTab, "tableView");
    QVERIFY(clickRows(doors, {QStringLiteral("Lobby"), QStringLiteral("Gate")}));
    QCOMPARE(doorsTab->getSelectedDoorIds().size(), 2);

    QToolButton* assign = pageButton(page, QStringLiteral("assign profile"));
    QVERIFY(assign);
    const QDate tomorrow = QDate::currentDate().addDays(1);
    bool filled = false;
    ::inNextDialog<client::AssignDoorProfileDialog>(
        [&](client::AssignDoorProfileDialog& dialog) {
            auto* profile = dialog.findChild<QComboBox*>(QStringLiteral("doorProfile"));
            auto* from = dialog.findChild<QDateEdit*>(QStringLiteral("fromDateEdit"));
            auto* fromTime = dialog.findChild<QTimeEdit*>(QStringLiteral("fromTimeEdit"));
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            // The preset profile is part of the test: if the dialog opens with another one,
            // nothing is filled in, filled stays false and no assignment is saved.
            if (!profile || !from || !fromTime || !box || profile->currentText() != QLatin1String("Night open"))
                return;
            from->setDate(tomorrow);
            fromTime->setTime(QTime(0, 0));
            filled = true;
            QTest::mouseClick(box->button(QDialogButtonBox::Save), Qt::LeftButton);
        },
        [](client::AssignDoorProfileDialog& dialog) {
            // Tells when the dialog can be driven: its fields are touched only once Save is
            // enabled, so that loading still under way does not overwrite them.
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            return box && box->button(QDialogButtonBox::Save)->isEnabled();
        });
    // The code that fills the dialog has to be registered before this click, because the click is
    // what opens the dialog.
    QTest::mouseClick(assign, Qt::LeftButton);
    const QString from = QDateTime(tomorrow, QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The end was left unlimited, so nothing follows the dash. With a start of 1 January 2031 a
    // door would read "Gate:Night open[2031-01-01 00:00:00-]".
    QTRY_COMPARE_WITH_TIMEOUT(storedAssignments(),
                              QStringLiteral("Gate:Night open[%1-] Lobby:Night open[%1-]").arg(from), Patience);
    QVERIFY(filled);
    // Not in force before tomorrow: the doors tab, reloaded, shows the controlled default.
    QTRY_VERIFY_WITH_TIMEOUT(fixtures::rowReading(doors->model(), QStringLiteral("Lobby")).isValid(), Patience);
    const QModelIndex lobbyRow = fixtures::rowReading(doors->model(), QStringLiteral("Lobby"));
    QTRY_COMPARE_WITH_TIMEOUT(lobbyRow.sibling(lobbyRow.row(), 1).data().toString(), QStringLiteral("(Controlled)"),
                              Patience);
}

void tst_ProfilePages::aReaderOnlyViewsAndTheFacadeRefusesHim()
{
    auto* timePage = openPage<client::TimeProfilePage>(Reader, QStringLiteral("Time profiles"));
    QVERIFY(timePage);
    client::SmartToolBar* bar = toolBarIn(timePage, QStringLiteral("listToolbarWrapper"));
    QVERIFY(bar);
    // Compares the whole list of buttons, so a button for adding, editing or removing would fail
    // the test as surely as a missing View.
    QCOMPARE(bar->getToolButtons().keys(), QList<int>{client::uihelper::View});
    // The caller context is taken from this object at each call below, not stored once, as the
    // main window is closed and opened again between the two calls.
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    const int guarded = [this] {
        for (const auto& profile : screens.stored<db::TimeProfile>())
            if (profile->getName() == QLatin1String("Guarded"))
                return profile->getId();
        return 0;
    }();
    // Goes past the page straight to the service: hiding the buttons is not enough, the service
    // itself must turn the reader away.
    QCOMPARE(
        failureOf(facade<common::IAccessControlAPIService>()->removeTimeProfiles({guarded}, auth->getCallerContext())),
        QStringLiteral("-1: Access denied"));
    program.closeMainWindow();

    auto* doorPage = openPage<client::DoorProfilePage>(Reader, QStringLiteral("Door profiles"));
    QVERIFY(doorPage);
    QVERIFY(!pageButton(doorPage, QStringLiteral("assign profile")));
    QVERIFY(pageButton(doorPage, QStringLiteral("show history")));
    const auto before = storedAssignments();
    auto changes = std::make_shared<DataSet>();
    // An assignment starting in three days; the null end time means it is unlimited.
    changes->addRelations({RelationWithKeys(std::make_shared<db::DoorProfileDoorRelation>(
                                                QDateTime::currentDateTime().addDays(3), QDateTime()),
                                            guarded, lobby)},
                          DataSet::createdTag + db::DoorProfileDoorRelation::typeName);
    QCOMPARE(failureOf(facade<common::IAccessControlAPIService>()->saveDataForAssignDoorProfileDialog(
                 changes, auth->getCallerContext())),
             QStringLiteral("-1: Access denied"));
    QCOMPARE(storedAssignments(), before);
}

void tst_ProfilePages::theAssignmentDialogRefuses_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("withDoor");
    QTest::addColumn<bool>("bounded");
    QTest::addColumn<int>("endMinutes"); // after the start
    QTest::addColumn<bool>("changeManagers");
    QTest::addColumn<QString>("refusal");
    // The interval is not bounded here, so the 0 minutes are not used. Night open has no
    // managers-only range, which leaves the missing door as the one reason to refuse.
    QTest::newRow("no door") << "Night open" << false << false << 0 << false << "No door selected";
    QTest::newRow("an end at the start") << "Night open" << true << true << 0 << false << "Invalid interval";
    // The start is set to noon, so -60 minutes puts the end at 11:00 of the same day; the 0 of the
    // row above gives an empty interval from 12:00 to 12:00.
    QTest::newRow("an end before the start") << "Night open" << true << true << -60 << false << "Invalid interval";
    // The sixty minutes make a valid interval, so the refusal can only come from the managers: the
    // option to change them is chosen, but none is picked.
    QTest::newRow("a managed profile, no manager chosen")
        << "Managed" << true << true << 60 << true << "Missing managers";
    QTest::newRow("a managed profile, a door without managers")
        << "Managed" << true << false << 0 << false << "Missing managers";
}

// Each refusal is told, the dialog stays open with nothing stored.
void tst_ProfilePages::theAssignmentDialogRefuses()
{
    QFETCH(QString, profile);
    QFETCH(bool, withDoor);
    QFETCH(bool, bounded);
    QFETCH(int, endMinutes);
    QFETCH(bool, changeManagers);
    QFETCH(QString, refusal);
    // Taken as a reference because earlier tests have left assignments for these doors; what
    // counts is that nothing is added or changed.
    const QString before = storedAssignments();
    auto* page = onDoorsTab(withDoor ? QStringList{QStringLiteral("Gate")} : QStringList());
    QVERIFY(page);
    QToolButton* assign = pageButton(page, QStringLiteral("assign profile"));
    QVERIFY(assign);
    bool refused = false;
    ::inNextDialog<client::AssignDoorProfileDialog>(
        [&](client::AssignDoorProfileDialog& dialog) {
            auto* profiles = dialog.findChild<QComboBox*>(QStringLiteral("doorProfile"));
            auto* unlimited = dialog.findChild<QCheckBox*>(QStringLiteral("unlimitedCheckbox"));
            auto* fromDate = dialog.findChild<QDateEdit*>(QStringLiteral("fromDateEdit"));
            auto* fromTime = dialog.findChild<QTimeEdit*>(QStringLiteral("fromTimeEdit"));
            auto* toDate = dialog.findChild<QDateEdit*>(QStringLiteral("toDateEdit"));
            auto* toTime = dialog.findChild<QTimeEdit*>(QStringLiteral("toTimeEdit"));
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            profiles->setCurrentIndex(profiles->findText(profile));
            // Tomorrow at noon, so that the current minute does not move the start.
            const QDate tomorrow = QDate::currentDate().addDays(1);
            fromDate->setDate(tomorrow);
            fromTime->setTime(QTime(12, 0));
            if (bounded) {
                unlimited->setChecked(false);
                const QDateTime end = QDateTime(tomorrow, QTime(12, 0)).addSecs(endMinutes * 60);
                // A date edit does not take a date below its minimum, so the minimum is moved to
                // the wanted end before the date is set.
                toDate->setMinimumDate(end.date());
                toDate->setDate(end.date());
                toTime->setTime(end.time());
            }
            if (changeManagers)
                dialog.findChild<QRadioButton*>(QStringLiteral("changeManagersRadioButton"))->setChecked(true);
            QTest::mouseClick(box->button(QDialogButtonBox::Save), Qt::LeftButton);
            // The box is answered and recorded while the click is being handled, so the result can
            // be read right after it. The refusal is recognised by the title of the box, not by
            // its text.
            refused = std::any_of(questions.asked.begin(), questions.asked.end(),
                                  [&](const auto& question) { return question.title == refusal; });
            QVERIFY(dialog.isVisible());
            // The dialog has to be closed by hand since the refusal keeps it open; the test waits
            // below until no dialog is left.
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        },
        [](client::AssignDoorProfileDialog& dialog) {
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            return box && box->button(QDialogButtonBox::Save)->isEnabled();
        });
    QTest::mouseClick(assign, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(refused, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(storedAssignments(), before);
}

// The check passes at 12:00:30 for an interval from 12:00 to 12:01; by the
// save it is 12:01:30, which leaves no second: nothing is stored, the
// operator is told and the dialog stays open.
void tst_ProfilePages::aMinutePassedBeforeTheSaveKeepsTheDialogOpen()
{
    const QString before = storedAssignments();
    auto* page = onDoorsTab({QStringLiteral("Gate")});
    QVERIFY(page);
    QToolButton* assign = pageButton(page, QStringLiteral("assign profile"));
    QVERIFY(assign);
    // Puts the real clock back on every way out, including a failed check, so that later tests do
    // not run with the false time.
    const auto restore = qScopeGuard([] { client::ClientClock::setSource({}); });
    const QDate tomorrow = QDate::currentDate().addDays(1);
    bool stayedOpen = false;
    ::inNextDialog<client::AssignDoorProfileDialog>(
        [&](client::AssignDoorProfileDialog& dialog) {
            dialog.findChild<QDateEdit*>(QStringLiteral("fromDateEdit"))->setDate(tomorrow);
            dialog.findChild<QTimeEdit*>(QStringLiteral("fromTimeEdit"))->setTime(QTime(12, 0));
            dialog.findChild<QCheckBox*>(QStringLiteral("unlimitedCheckbox"))->setChecked(false);
            dialog.findChild<QDateEdit*>(QStringLiteral("toDateEdit"))->setDate(tomorrow);
            dialog.findChild<QTimeEdit*>(QStringLiteral("toTimeEdit"))->setTime(QTime(12, 1));
            // The counter is shared through a pointer because the clock source is a function
            // object that may be copied; all copies must count the same calls.
            auto calls = std::make_shared<int>(0);
            // Set only after all fields are filled, so that a look at the clock caused by filling
            // them does not use up the first reading meant for the check.
            client::ClientClock::setSource([tomorrow, calls] {
                // The first call adds nothing and gives 12:00:30. Each later call adds 60 seconds
                // once, as min holds the factor at 1, and gives 12:01:30 however often the clock
                // is read.
                return QDateTime(tomorrow, QTime(12, 0, 30)).addSecs(60 * std::min((*calls)++, 1));
            });
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            QTest::mouseClick(box->button(QDialogButtonBox::Save), Qt::LeftButton);
            // Gives the dialog time to close if it were going to; only then does its still being
            // visible mean something.
            QTest::qWait(300);
            stayedOpen = dialog.isVisible();
            client::ClientClock::setSource({});
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        },
        [](client::AssignDoorProfileDialog& dialog) {
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            return box && box->button(QDialogButtonBox::Save)->isEnabled();
        });
    QTest::mouseClick(assign, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QVERIFY(stayedOpen);
    for (const auto& q : questions.asked)
        qWarning() << "DBG" << q.title << q.text;
    QVERIFY(std::any_of(questions.asked.begin(), questions.asked.end(), [](const auto& question) {
        return question.text.contains(QStringLiteral("The given interval is invalid, no assignment will be made"));
    }));
    QCOMPARE(storedAssignments(), before);
}

void tst_ProfilePages::theHistoryShowsADoorsAssignments()
{
    auto* page = onDoorsTab({QStringLiteral("Lobby")});
    QVERIFY(page);
    QToolButton* history = pageButton(page, QStringLiteral("show history"));
    QVERIFY(history);
    QStringList shown;
    ::inNextDialog<client::DoorProfileHistoryDialog>(
        [&](client::DoorProfileHistoryDialog& dialog) {
            auto* model = dialog.historyModel();
            // Joins the three cells of a row, the profile, its start and its end, into one string,
            // so a single comparison covers the number of rows as well as their contents.
            for (int row = 0; row < model->rowCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < 3; ++column)
                    cells << model->index(row, column).data().toString();
                shown << cells.join(QLatin1Char('|'));
            }
            takeScreenPicture(&dialog, QStringLiteral("door-profile-history"));
            dialog.reject();
        },
        [](client::DoorProfileHistoryDialog& dialog) { return dialog.historyModel()->rowCount() > 0; });
    QTest::mouseClick(history, Qt::LeftButton);
    const QString from =
        QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)).toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
    // The assignment made earlier for Lobby from tomorrow, and the only one. The dialog writes
    // dates as "2031.01.01. 00:00:00", unlike the store reading, and shows an open end as
    // "(Unlimited)".
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{QStringLiteral("Night open|%1|(Unlimited)").arg(from)}, Patience);
}

// The door's assignment before the removed one runs on to where it ended;
// a door with none before just loses it; the profiles naming it as next
// get the built-in controlled one.
void tst_ProfilePages::aRemovedProfileHandsOverItsAssignments()
{
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    const auto morning = doorProfile(store, *set, QStringLiteral("Morning"), 30);
    const auto removed = doorProfile(store, *set, QStringLiteral("Removed"), 31);
    const auto chained = doorProfile(store, *set, QStringLiteral("Chained"), 32);
    auto side = fresh<db::Door>(store, *set);
    side->setName(QStringLiteral("Side"));
    auto back = fresh<db::Door>(store, *set);
    back->setName(QStringLiteral("Back"));
    const QDateTime january(QDate(2031, 1, 1), QTime(0, 0));
    const QDateTime march(QDate(2031, 3, 1), QTime(0, 0));
    const QDateTime june(QDate(2031, 6, 1), QTime(0, 0));
    const auto period = [](const QDateTime& from, const QDateTime& to) {
        return std::make_shared<db::DoorProfileDoorRelation>(from, to);
    };
    // On Side, Morning ends at 2031-02-28 23:59:59, one second before Removed begins, so the two
    // meet without overlapping. Back has only Removed, and Chained names Removed as its next
    // profile.
    set->addRelations(
        {RelationWithKeys(period(january, march.addSecs(-1)), morning->getId(), side->getId()),
         RelationWithKeys(period(march, june), removed->getId(), side->getId()),
         RelationWithKeys(period(march, june), removed->getId(), back->getId()),
         RelationWithKeys(std::make_shared<db::DoorProfileNextProfileRelation>(), chained->getId(), removed->getId())},
        DataSet::createdTag);
    store.persistDataSet(set);
    // Limits the reading to the two doors of this test, so assignments left on Lobby and Gate do
    // not show up.
    const QMap<int, QString> doors{{side->getId(), QStringLiteral("Side")}, {back->getId(), QStringLiteral("Back")}};

    auto* page = openPage<client::DoorProfilePage>(Editor, QStringLiteral("Door profiles"));
    QVERIFY(page);
    auto* profilesTab = page->findChild<client::DoorProfilesTab*>();
    SCREEN_CHILD(QListView, list, profilesTab, "profilesList");
    client::SmartToolBar* bar = toolBarIn(profilesTab, QStringLiteral("toolbarWrapper"));
    QVERIFY(bar);
    QToolButton* remove = bar->getToolButton(client::uihelper::Delete2);
    QVERIFY(clickRows(list, {QStringLiteral("(Controlled)")}));
    QTRY_VERIFY(!remove->isEnabled());
    QVERIFY(clickRows(list, {QStringLiteral("Removed")}));
    QTRY_VERIFY(remove->isEnabled());
    questions.asked.clear();
    QTest::mouseClick(remove, Qt::LeftButton);
    // Morning now ends where Removed did, at 1 June, not at its own end in February. Back is
    // missing from the text, which proves that it has no assignment left.
    QTRY_COMPARE_WITH_TIMEOUT(storedAssignments(doors),
                              QStringLiteral("Side:Morning[2031-01-01 00:00:00-2031-06-01 00:00:00]"), Patience);
    QStringList names;
    int controlled = 0;
    for (const auto& stored : screens.stored<db::DoorProfile>()) {
        names << stored->getName();
        if (stored->getIsBuiltIn() && stored->getNumber() == 2)
            controlled = stored->getId();
    }
    QVERIFY(!names.contains(QStringLiteral("Removed")));
    // Two boxes in all: the second one names the controlled profile, which takes the place of the
    // removed one in Chained.
    QCOMPARE(questions.asked.size(), 2);
    QVERIFY(questions.asked.last().text.contains(QStringLiteral("(Controlled)")));
    const auto next =
        screens.storedRelated(db::HandleType::DoorProfileNextProfileRelation_NextProfileHandle, {chained->getId()});
    // Compares the whole list, so the link to the removed profile must be gone and not merely
    // joined by the new one.
    QCOMPARE(next.value(chained->getId()), QList<int>{controlled});
}

// A time profile's overview shows only access timelines and a door profile's
// only door timelines; an empty profile leaves every day empty.
void tst_ProfilePages::overviewsPaintOnlyTheirOwnTimelines()
{
    // The week order comes from the session's settings.
    QVERIFY(openPage<client::TimeProfilePage>(Editor, QStringLiteral("Time profiles")));
    // The entities come from a fixture of their own and are never stored, so the overviews are
    // tested on exactly these objects.
    columntest::ColumnFixture f;
    auto group = f.make<db::TimelineGroup>();
    // A single day bit, so each overview should paint one range in the whole week.
    group->setWeekdays(db::WeekdayType(1));
    auto access = f.make<db::AccessTimeline>();
    access->setStartTime(QTime(6, 0));
    access->setEndTime(QTime(6, 59));
    // The condition and the fallback together decide the blue colour and the legend entry about
    // work assignment that are checked below.
    access->setCondition(db::AccessTimelineCondition(1));
    access->setFallbackOperation(db::AccessTimelineFallbackOperation(3));
    auto door = f.make<db::DoorTimeline>();
    door->setStartTime(QTime(9, 0));
    door->setEndTime(QTime(9, 29));
    door->setOperation(db::DoorTimelineOperation::Open);
    // Both kinds of timeline sit in the same group, and both profiles share that group, so only
    // the overview's own choice can keep the other kind out.
    group->addTimeline(access);
    group->addTimeline(door);
    auto timeProfile = f.make<db::TimeProfile>();
    timeProfile->addTimelineGroup(group);
    auto doorProfile = f.make<db::DoorProfile>();
    doorProfile->addTimelineGroup(group);

    client::TimeProfileRulesOverview times(f.manager, nullptr, 42, false);
    client::DoorProfileRulesOverview doors(f.manager, nullptr, 3);
    // Puts the ranges of all days into one list. A result with one entry therefore also proves
    // that the other days are empty.
    const auto rangesOf = [](const client::RulesOverviewBase& overview) {
        QStringList all;
        for (auto* bar : overview.dayBars())
            all << paintedOn(bar);
        return all;
    };
    times.setTimeProfile(timeProfile);
    QCOMPARE(rangesOf(times), QStringList{painted(6 * 60, 6 * 60 + 59, QColor(64, 64, 255))});
    QCOMPARE(legendOf(times), (QStringList{"Access denied", "Granted if assigned to work / deny"}));
    doors.setDoorProfile(doorProfile);
    // Only the door range is left: 09:00 to 09:29 is "540-569". The access range at 360 to 419
    // must not appear here.
    QCOMPARE(rangesOf(doors), QStringList{painted(9 * 60, 9 * 60 + 29, QColor(64, 255, 64))});
    QCOMPARE(legendOf(doors).size(), 2);
    // Yellow, where the time profile's ground colour is red: outside its ranges a door is not
    // simply closed to everyone but falls back to its default mode.
    QCOMPARE(doors.dayBars().first()->getDefaultBarColor(), QColor(255, 255, 64));
    // The day in four-hour steps, up to its last minute.
    const QStringList hours{"00:00", "04:00", "08:00", "12:00", "16:00", "20:00", "23:59"};
    QCOMPARE(doors.dayBars().first()->labelTexts(), hours);
    QCOMPARE(times.dayBars().first()->labelTexts(), hours);
    // A null profile is a valid input that clears the overview, and the legend shrinks back to the
    // entry for the ground colour.
    times.setTimeProfile(nullptr);
    doors.setDoorProfile(nullptr);
    QVERIFY(rangesOf(times).isEmpty());
    QVERIFY(rangesOf(doors).isEmpty());
    QCOMPARE(legendOf(times), QStringList{"Access denied"});
}

// Supplies main with the application object that widgets need. The include below it is required
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(tst_ProfilePages)
#include "tst_ProfilePages.moc"
