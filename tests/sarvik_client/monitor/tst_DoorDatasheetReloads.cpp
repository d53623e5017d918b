// The door datasheet as the program opens it (the door helper, the door
// list's pane and toolbars, the door profile page's doors tab), over the
// in-process backend: the buttons by the operator's privileges, the reloads
// that other sessions' changes start, and a door removed or missing.

#include "DoorDatasheetFixture.h"
#include "ScreenClicks.h"

#include "accesscontrol/DoorProfilePage.h"
#include "accesscontrol/DoorsTab.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "monitor/DoorDatasheet.h"
#include "monitor/DoorListTab.h"
#include "monitor/DoorsAndMapsPage.h"
#include "monitoring/PinnedDoorsModel.h"
#include "monitoring/PinnedDoorsWidget.h"
#include "openers/DoorOpeners.h"
#include "ui/ReloadOnChange.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilege.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace sarvik;
using namespace doordatasheet;
using Level = db::AdminPrivilegeAccessLevel;

// Opens door datasheets by several routes, changes the stored doors and privileges behind them,
// and checks what the sheets then show. Changes are saved as a DataSet through a store, and the
// tests wait on the sheet's labels, its buttons and its reload counter to see them arrive. The
// tests that rename or remove a door make one of their own, so Front keeps its name for the
// others. The two tests that open a whole page close the main window and clear loggedIn first.
class tst_DoorDatasheetReloads : public QObject, public DoorDatasheetFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }
    // Called by QTest after each test and each data row, so the fixture's end() runs between the
    // rows as well.
    void cleanup() { end(); }

    void buttonsByPrivilege_data();
    void buttonsByPrivilege();
    void otherSessionsChangeReloadsOnce_data();
    void otherSessionsChangeReloadsOnce();
    void failedReloadSaysSoAndRearms();
    void removingDoorHidesButtons();
    void paneSwitchesDoors();
    void doorsTabOpensSheet();
    void missingDoorIsRefused();
};

void tst_DoorDatasheetReloads::buttonsByPrivilege_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    // Each row below divides these five names between shown and hidden, so no button goes
    // unchecked: five and none, none and five, three and two.
    const QStringList all{"generalSettingsButton", "doorProfileSettingsButton", "editPrivilegesButton",
                          "editPrivilegesButton_out", "eventsButton"};
    QTest::newRow("warden") << fixtures::Warden << all << QStringList{};
    QTest::newRow("door list reader") << fixtures::Clerk << QStringList{} << all;
    QTest::newRow("controllers read only, events, privileges")
        << Viewer << QStringList{"eventsButton", "editPrivilegesButton", "editPrivilegesButton_out"}
        << QStringList{"generalSettingsButton", "doorProfileSettingsButton"};
}

void tst_DoorDatasheetReloads::buttonsByPrivilege()
{
    QFETCH(QString, operatorName);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    auto* sheet = openSheet(front, operatorName);
    QVERIFY(sheet);
    // The Latin-1 copy is a temporary that lives until the end of the call, so its pointer is
    // valid inside isShown. The message names the button that failed.
    for (const QString& name : shown)
        QVERIFY2(isShown(sheet, name.toLatin1().constData()), qPrintable(name));
    for (const QString& name : hidden)
        QVERIFY2(!isShown(sheet, name.toLatin1().constData()), qPrintable(name));
}

void tst_DoorDatasheetReloads::otherSessionsChangeReloadsOnce_data()
{
    QTest::addColumn<bool>("otherWorkstation");
    QTest::newRow("this workstation") << false;
    QTest::newRow("another workstation") << true;
}

void tst_DoorDatasheetReloads::otherSessionsChangeReloadsOnce()
{
    QFETCH(bool, otherWorkstation);
    // The fetched flag hides the member of the same name, hence this->. The second workstation is
    // made only when a row needs it.
    if (otherWorkstation && !this->otherWorkstation)
        this->otherWorkstation = std::make_unique<OtherWorkstation>(screens);
    backend::StoreEntityService& store = otherWorkstation ? this->otherWorkstation->store() : screens.store();
    // Doors made by an earlier row may still be stored, so the row's tag keeps the new names
    // apart, as in "Renamed soon, another workstation".
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const int door = makeDoor(QStringLiteral("Renamed soon, ") + tag, {{1}}, {});
    const int other = makeDoor(QStringLiteral("Unrelated, ") + tag, {{1}}, {});
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    // Counted once the sheet is open, so that loads started by the opening are not taken for
    // reloads.
    const int before = sheet->reloads().startedCount();
    // Changes a copy freshly read from the chosen store, so the sheet can learn of the new name
    // only through its reload.
    const auto rename = [&store](int id, const QString& name) {
        auto stored =
            std::static_pointer_cast<db::Door>(store.getById(db::EntityType::Door, id, common::EntityQueryMethod::All));
        stored->setName(name);
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({stored}, common::DataSet::updatedTag + stored->getTypeName());
        store.persistDataSet(set);
    };
    // Another door's change leaves the sheet alone.
    rename(other, QStringLiteral("Unrelated 2"));
    // That nothing happens cannot be polled for, so a reload started by mistake gets 600 ms to
    // show in the counter.
    QTest::qWait(600);
    QCOMPARE(sheet->reloads().startedCount(), before);
    rename(door, QStringLiteral("Renamed"));
    // Another workstation's save is heard within a second (a sanitizer build's bound), and read in the next.
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "doorLabel"), QStringLiteral("Renamed"), otherWorkstation ? 5000 : Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->reloads().isBusy(), Patience);
    // The name is already right here; the further 400 ms leave time for a surplus second reload,
    // which would make the count before + 2.
    QTest::qWait(400);
    QCOMPARE(sheet->reloads().startedCount(), before + 1);
}

// The clerk reads doors through the door list's privilege only: taken away,
// the next reload fails and says so; given back, the next change reloads.
void tst_DoorDatasheetReloads::failedReloadSaysSoAndRearms()
{
    const int door = makeDoor(QStringLiteral("Flaky"), {{1}}, {});
    auto* sheet = openSheet(door, fixtures::Clerk);
    QVERIFY(sheet);
    QLabel* failure = label(sheet, "reloadFailedLabel");
    // The label exists from the start and is hidden, so its appearance below is due to the failed
    // reload.
    QVERIFY(failure && failure->isHidden());
    const QString doorList = key(common::Privilege::of<common::IDoorsAndMapsPage>());
    // Sets every stored record with the door list's key, whichever operator it belongs to, and
    // leaves the other privileges alone.
    const auto setLevel = [&](Level level) {
        auto set = std::make_shared<common::DataSet>();
        for (const auto& record : screens.stored<db::AdminPrivilege>()) {
            if (record->getPrivilege() != doorList)
                continue;
            record->setAccessLevel(level);
            set->addEntities({record}, common::DataSet::updatedTag + record->getTypeName());
        }
        screens.store().persistDataSet(set);
    };
    const auto rename = [&](const QString& name) {
        auto stored = storedDoor(door);
        stored->setName(name);
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({stored}, common::DataSet::updatedTag + stored->getTypeName());
        screens.store().persistDataSet(set);
    };
    // The privilege goes before the rename, since it is the door's change that starts the reload
    // which then has to fail.
    setLevel(Level::NoAccess);
    rename(QStringLiteral("Flaky 2"));
    QTRY_VERIFY_WITH_TIMEOUT(!failure->isHidden(), Patience);
    // A failed reload leaves the last good content in place: the store holds "Flaky 2" while the
    // sheet still reads "Flaky".
    QCOMPARE(text(sheet, "doorLabel"), QStringLiteral("Flaky"));
    // Given back before the next rename, so that the reload it starts can read the door. This also
    // restores the level for the tests that follow.
    setLevel(Level::ReadAccess);
    rename(QStringLiteral("Flaky 3"));
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "doorLabel"), QStringLiteral("Flaky 3"), Patience);
    // The reload that succeeds also takes the failure message away.
    QVERIFY(failure->isHidden());
}

void tst_DoorDatasheetReloads::removingDoorHidesButtons()
{
    const int door = makeDoor(QStringLiteral("Doomed"), {{1}, {-1}}, {});
    // On the hall's controller, so that the title names it; only one reader is wired yet.
    Fill fill(screens.store());
    for (const auto& controller : screens.stored<db::ACU>())
        if (controller->getName() == QStringLiteral("Hall"))
            fill.link<db::ReaderACURelation>(
                storedDoor(door)->getReaders(common::EntityQueryMethod::All).first()->getId(), controller->getId());
    fill.store_();
    // The events button is left out, because it is expected to stay when the door is deleted.
    const QStringList editing{"generalSettingsButton", "doorProfileSettingsButton", "editPrivilegesButton",
                              "editPrivilegesButton_out"};
    auto* sheet = openSheet(door);
    QVERIFY(sheet);
    // Checked before the removal, so that finding them hidden later shows the removal's effect.
    for (const QString& name : editing)
        QVERIFY2(isShown(sheet, name.toLatin1().constData()), qPrintable(name));
    auto set = std::make_shared<common::DataSet>();
    // Only the tag makes this a removal; the door is passed as it is stored. It can still be read
    // by id afterwards, as the second opening below relies on.
    set->addEntities({storedDoor(door)}, common::DataSet::deletedTag + db::Door::typeName);
    screens.store().persistDataSet(set);
    for (const QString& name : editing)
        QTRY_VERIFY2_WITH_TIMEOUT(!isShown(sheet, name.toLatin1().constData()), qPrintable(name), Patience);
    QVERIFY(isShown(sheet, "eventsButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->reloads().isBusy(), Patience);
    // The name stays on the sheet, and the deletion is told in the window title, after the
    // controller, the door and the kind of sheet.
    QCOMPARE(text(sheet, "doorLabel"), QStringLiteral("Doomed"));
    QCOMPARE(sheet->getContainerTitle(), QStringLiteral("Hall - Doomed - Door datasheet - Deleted"));

    // Opened when already deleted: the same.
    const QPointer<client::DoorDatasheet> first(sheet);
    sheet->window()->close();
    // The pointer turns null when the sheet is destroyed, so the sheet opened next is sure to be a
    // new one.
    QTRY_VERIFY_WITH_TIMEOUT(!first, Patience);
    auto* again = openSheet(door);
    QVERIFY(again);
    // Checked without waiting, unlike above: a sheet opened on a deleted door must have these
    // hidden by the time openSheet returns it.
    for (const QString& name : editing)
        QVERIFY2(!isShown(again, name.toLatin1().constData()), qPrintable(name));
    QVERIFY(isShown(again, "eventsButton"));
}

void tst_DoorDatasheetReloads::paneSwitchesDoors()
{
    program.closeMainWindow();
    // Cleared together with the closing of the window, because the page below is opened through
    // program and not through openSheet.
    loggedIn.clear();
    auto* page = program.openLoadedPage<client::DoorsAndMapsPage>(fixtures::Warden, QStringLiteral("Monitor"),
                                                                  QStringLiteral("Doors and maps"));
    QVERIFY(page);
    auto* tab = page->findChild<client::DoorListTab*>();
    QVERIFY(tab);
    auto* tiles = tab->findChild<client::PinnedDoorsWidget*>();
    QVERIFY(tiles);
    // The index is looked up anew on each try, as the list may still be loading, and the tile is
    // scrolled into view before it is clicked.
    const auto select = [&](int doorId) {
        QModelIndex index;
        QTRY_VERIFY_WITH_TIMEOUT((index = tiles->getModel()->indexOfDoor(doorId)).isValid(), Patience);
        tiles->scrollTo(index);
        fixtures::clickRow(tiles, index);
        QTRY_COMPARE_WITH_TIMEOUT(tiles->getSelectedDoorId(), doorId, Patience);
    };
    select(front);
    client::DoorDatasheet* sheet = nullptr;
    // The sheet is searched for again on each try, so the pointer kept is the one whose label
    // already reads Front.
    QTRY_VERIFY_WITH_TIMEOUT((sheet = tab->findChild<client::DoorDatasheet*>())
                                 && text(sheet, "doorLabel") == QStringLiteral("Front"),
                             Patience);
    const QPointer<client::DoorDatasheet> first(sheet);
    const int back = doorNamed(QStringLiteral("Back"));
    select(back);
    QTRY_COMPARE_WITH_TIMEOUT(text(sheet, "doorLabel"), QStringLiteral("Back"), Patience);
    // The first sheet is still alive and, by the next check, the only one in the tab: the pane
    // loads the new door into it instead of making another.
    QVERIFY(first);
    QCOMPARE(tab->findChildren<client::DoorDatasheet*>().size(), 1);
    QCOMPARE(sheet->getDoorId(), back);
    // Front is expected to show its "_out" button in buttonsByPrivilege; for Back the OUT reader's
    // part has to be gone.
    QVERIFY(!isShown(sheet, "outReaderWrapper"));
    program.closeMainWindow();
}

// The access-control doors tab opens the sheet of its selected door in a window.
void tst_DoorDatasheetReloads::doorsTabOpensSheet()
{
    program.closeMainWindow();
    loggedIn.clear();
    auto* page = program.openLoadedPage<client::DoorProfilePage>(fixtures::Warden, QStringLiteral("Access control"),
                                                                 QStringLiteral("Door profiles"));
    QVERIFY(page);
    auto* doorsTab = page->findChild<client::DoorsTab*>();
    QVERIFY(doorsTab);
    // The doors tab is brought to the front first, since its rows are clicked below.
    page->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    auto* doors = doorsTab->findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(doors);
    QVERIFY(fixtures::clickRows(doors, {QStringLiteral("Front")}, Patience,
                                [doors](const QString& name) { return fixtures::rowReading(doors->model(), name); }));
    client::SmartToolBar* bar = fixtures::toolBarIn(doorsTab, QStringLiteral("toolbarWrapper"));
    QVERIFY(bar);
    QToolButton* button = bar->getToolButton(client::uihelper::DoorDatasheet);
    QVERIFY(button);
    // The button depends on the selected row, so it may become enabled a moment after the click.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Patience);
    // Other sheets may be open, so the number of windows is compared with the one before the
    // click. The window has to be there as soon as the click returns; only its content is waited
    // for.
    const int before = client::UIFactory::getExternalWindowCount<common::IDoorDatasheet>();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(client::UIFactory::getExternalWindowCount<common::IDoorDatasheet>(), before + 1);
    client::DoorDatasheet* sheet = nullptr;
    // The lambda is called on the spot, once per try. It looks through all top-level windows, as
    // the window is there before its label reads Front.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* each : top->findChildren<client::DoorDatasheet*>())
                    if (each->getDoorId() == front && text(each, "doorLabel") == QStringLiteral("Front"))
                        sheet = each;
            return sheet != nullptr;
        }(),
        Patience);
    program.closeMainWindow();
}

void tst_DoorDatasheetReloads::missingDoorIsRefused()
{
    // The test before this one leaves the main window closed, so a normal sheet is opened first.
    QVERIFY(openSheet(front));
    // The provider refuses a request without a door, and says so.
    const auto& provider = client::UIFactory::dockableWidgetBindings.at(typeid(common::IDoorDatasheet));
    common::IDockableWidgetBase* made = nullptr;
    const QMap<QString, QVariant> noDoor{{QStringLiteral("noLinks"), true}};
    // The provider takes its arguments from a type-erased tuple, so the element types have to
    // match exactly: a bare nullptr would give std::nullptr_t in place of QWidget*.
    made = provider(nullptr, qorb::any(std::make_tuple(noDoor, true, static_cast<QWidget*>(nullptr))));
    QVERIFY(!made);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Door datasheet"));

    // A door the store does not hold: told, and the window closes.
    boxes.asked.clear();
    // Includes the window of the sheet opened at the start, so the aim below is this number and
    // not zero.
    const int before = client::UIFactory::getExternalWindowCount<common::IDoorDatasheet>();
    // Built in memory only and never saved, so the store has no door with this id.
    auto gone = std::make_shared<db::Door>();
    gone->setId(987654);
    gone->setName(QStringLiteral("Nowhere"));
    client::doorhelper::openDoorDatasheet(gone, true, {});
    // The message is awaited before the windows are counted; otherwise the count could match
    // before the new window had opened at all.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.asked.size(), 1, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(client::UIFactory::getExternalWindowCount<common::IDoorDatasheet>(), before, Patience);
}

QTEST_MAIN(tst_DoorDatasheetReloads)
#include "tst_DoorDatasheetReloads.moc"
