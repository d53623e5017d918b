// The access privileges page, its two tabs and the change access privileges
// dialog as the operator meets them: opened from the Access control menu of
// the real main window over the in-process backend, and judged by what the
// store holds.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "accesscontrol/AccessPrivilegeTab.h"
#include "accesscontrol/AccessPrivilegesPage.h"
#include "accesscontrol/ChangeAccessPrivileges.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IChangeAccessPrivileges.h"
#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessPrivilegeGrantorRelation.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/Truck_TruckPrivilegesRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScopeGuard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using fixtures::findRow;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Viewer and Rival are added to the store in initTestCase(); Editor is the operator the fixture
// already knows.
const QString& Editor = fixtures::Clerk;
const QString Viewer = QStringLiteral("viewer");
const QString Rival = QStringLiteral("rival");
// Milliseconds, and an upper limit only: the QTRY macros go on as soon as their condition holds.
constexpr int Patience = 10000;

// The same key is used for the full access of Editor and Rival and the read access of Viewer.
QString pageKey()
{
    return common::Privilege::of<common::IAccessPrivilegesPage>().getKey();
}

QStringList rowTexts(const QAbstractItemModel* model, const QModelIndex& parent = {})
{
    // Reads the first column of the direct children. An invalid parent means the top level, so a
    // findRow() without a match would list the categories; callers compare the texts and would
    // notice.
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row)
        texts << model->index(row, 0, parent).data().toString();
    return texts;
}

// Every row's text, at any depth.
QStringList allTexts(const QAbstractItemModel* model, const QModelIndex& parent = {})
{
    // A level is listed whole before the levels below it: a tree of A with child a1, followed by
    // B, gives A, B, a1.
    QStringList texts;
    for (const QString& text : rowTexts(model, parent))
        texts << text;
    for (int row = 0; row < model->rowCount(parent); ++row)
        texts << allTexts(model, model->index(row, 0, parent));
    return texts;
}

void checkRow(client::core::EntitySelector* selector, const QString& text)
{
    // The row is checked through the model, without a click. The text may leave out the member
    // count: "Night shift" also finds "Night shift (3)".
    auto* model = selector->model();
    const QModelIndex row = findRow(model, text);
    QVERIFY2(row.isValid(), qPrintable(text));
    // An invalid index never gets here, since the check above leaves the helper first. It leaves
    // just the helper, so the calling test continues with nothing checked.
    model->setChecked(row, true);
}

// The store creates the entity from T::type, and the unchecked cast relies on that type belonging
// to T. The new entity has an id at once, so relations can name it before anything is persisted.
template <typename T>
std::shared_ptr<T> made(backend::StoreEntityService& store)
{
    return std::static_pointer_cast<T>(store.create(T::type));
}

} // namespace

// The store lives through the whole run and Qt Test calls the slots in the order declared here, so
// what one test saves is there for the next. The lock test, for example, needs rows for the night
// shift, which earlier tests granted. For that reason tests compare against a list taken at their
// start or look for single entries, instead of expecting a fixed content. Keep this in mind when
// moving, removing or running a test alone.
class tst_AccessPrivilegesPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensFromTheMenuWithBothTabs();
    void grantedToAGroupAtAZoneAndAReader();
    void revokedOnTheSubjectsTab();
    void changeOpensTheDialogForTheSelectedLocation();
    void theDialogSkipsUnknownIdsAndListsAPrivilegeOnce();
    void noAdditionWithoutATimeProfile();
    void aViewerOnlyViewsAndTheFacadeRefusesHim();
    void setsTheBackendRefuses_data();
    void setsTheBackendRefuses();
    void anotherSessionsWriteLockIsNamed();
    void reopenedWithTheSelectionItWasLeftWith_data();
    void reopenedWithTheSelectionItWasLeftWith();
    void theDialogOffersNeitherMembersAloneNorVisitors();
    void aSubjectRemovedMeanwhileIsNamedAndNothingStored();

private:
    // Gives nullptr when the page did not open or is not initialised, so callers verify the result
    // before using it.
    client::AccessPrivilegesPage* openPage(const QString& operatorName);
    client::AccessPrivilegeTab* tabOf(client::AccessPrivilegesPage* page, int index);
    // The locations tab, shown, its tree and the Lobby zone's row there.
    client::AccessPrivilegeTab* showLobby(client::AccessPrivilegesPage* page, QTreeView*& tree, QModelIndex& zone);
    // "subject > location > profile by grantor" of every stored privilege, sorted.
    QStringList storedPrivileges();
    // Turns ids into names, because the store assigns the ids and expected texts cannot contain
    // them.
    QString nameOf(db::EntityType type, int id);
    std::shared_ptr<DataSet> grantSet(bool subject, bool location, bool profile, bool grantor);

    // The time profiles only to leave the page for another.
    fixtures::ScreenFixture screens{
        {{pageKey(), int(Level::FullAccess)},
         {common::Privilege::of<common::ITimeProfilePage>().getKey(), int(Level::ReadAccess)}}};
    // Built on the fixture above, so it has to be declared after it and is destroyed before it.
    fixtures::ProgramScreens program{screens};
    // The preferred answer to a message box. Where the box does not offer that button, the member
    // below answers Ok, as with plain reports.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // The case's answer where it is offered.
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request& request) {
        return request.buttons.testFlag(answer) ? answer : QMessageBox::Ok;
    }};
    // These five ids stay 0 until initTestCase() has persisted its data set.
    int nightShift = 0;
    int cleaners = 0;
    int lobby = 0;
    int reader = 0;
    int officeHours = 0;
};

void tst_AccessPrivilegesPage::initTestCase()
{
    program.start();
    // Without a started fixture there is no store to fill; the ids then keep their 0.
    if (!screens.isStarted())
        return;
    // Both operators get the same page and differ in level, so the viewer's refusals come from the
    // level and not from a missing page.
    screens.addOperator(Viewer, {{pageKey(), int(Level::ReadAccess)}});
    screens.addOperator(Rival, {{pageKey(), int(Level::FullAccess)}});

    backend::StoreEntityService& store = screens.store();
    // Everything is gathered in one set and persisted in one call. Each batch is tagged as created
    // together with the name of its type.
    auto set = std::make_shared<DataSet>();
    auto night = made<db::AccessGroup>(store);
    night->setName(QStringLiteral("Night shift"));
    auto cleaning = made<db::AccessGroup>(store);
    cleaning->setName(QStringLiteral("Cleaners"));
    set->addEntities({night, cleaning}, DataSet::createdTag + db::AccessGroup::typeName);
    // Users and memberships are collected first, so that each kind goes into the set under a
    // single tag.
    DataSet::EntitySet users;
    DataSet::RelationSet members;
    for (const QString& name : QStringList{"Ann", "Bob", "Cyd", "Solo"}) {
        auto user = made<db::User>(store);
        user->setDisplayName(name);
        user->setIsGuest(false);
        users << user;
        // Solo stays without a group. That makes him the one name under "Users", while Ann, Bob
        // and Cyd give the night shift its count of 3.
        if (name != QStringLiteral("Solo"))
            members << RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), user->getId(), night->getId());
    }
    set->addEntities(users, DataSet::createdTag + db::User::typeName);
    set->addRelations(members, DataSet::createdTag + db::AccessGroupUserRelation::typeName);
    auto zone = made<db::AccessZone>(store);
    zone->setName(QStringLiteral("Lobby"));
    set->addEntities({zone}, DataSet::createdTag + db::AccessZone::typeName);
    // The reader gets no name. Tests therefore pick it by its position, and nameOf() calls it
    // "reader gate".
    auto gate = made<db::Reader>(store);
    gate->setKind(db::ReaderKind::CardReader);
    set->addEntities({gate}, DataSet::createdTag + db::Reader::typeName);
    auto profile = made<db::TimeProfile>(store);
    profile->setName(QStringLiteral("Office hours"));
    profile->setNumber(5);
    // A second profile makes the choice in the dialog a real one, so tests select "Office hours"
    // by its text.
    auto spare = made<db::TimeProfile>(store);
    spare->setName(QStringLiteral("Weekends"));
    spare->setNumber(6);
    set->addEntities({profile, spare}, DataSet::createdTag + db::TimeProfile::typeName);
    // The cleaners may already enter the lobby.
    auto granted = made<db::AccessPrivilege>(store);
    // No grantor is related to this privilege. storedPrivileges() lists it as "Cleaners > Lobby >
    // Office hours by " with nothing after the last blank, and the revoke test looks for exactly
    // that text.
    set->addEntities({granted}, DataSet::createdTag + db::AccessPrivilege::typeName);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::AccessGroupPrivilegesRelation>(), cleaning->getId(), granted->getId())},
        DataSet::createdTag + db::AccessGroupPrivilegesRelation::typeName);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), zone->getId(), granted->getId())},
        DataSet::createdTag + db::ZonePrivilegesRelation::typeName);
    set->addRelations(
        {RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), profile->getId(), granted->getId())},
        DataSet::createdTag + db::PrivilegesTimeProfileRelation::typeName);
    // The result maps, per entity type, the ids used in the set to the ids in the store.
    const auto ids = store.persistDataSet(set);
    // An id without an entry is kept as it is: if 7 is mapped to 12 the result is 12, if 7 is not
    // in the map the result is 7.
    const auto stored = [&ids](db::EntityType type, int id) { return ids.value(type).value(id, id); };
    nightShift = stored(db::EntityType::AccessGroup, night->getId());
    cleaners = stored(db::EntityType::AccessGroup, cleaning->getId());
    lobby = stored(db::EntityType::AccessZone, zone->getId());
    reader = stored(db::EntityType::Reader, gate->getId());
    officeHours = stored(db::EntityType::TimeProfile, profile->getId());
}

void tst_AccessPrivilegesPage::cleanupTestCase()
{
    program.stop();
}

void tst_AccessPrivilegesPage::init()
{
    // Several tests count the message boxes or read the first one, so boxes of an earlier test
    // must be gone.
    questions.asked.clear();
    answer = QMessageBox::Yes;
}

void tst_AccessPrivilegesPage::cleanup()
{
    // Closing the window gives the next test a fresh page and session view; the store keeps its
    // content.
    program.closeMainWindow();
}

QString tst_AccessPrivilegesPage::nameOf(db::EntityType type, int id)
{
    // The type picks the entity, and the casts below then find the class that has the name.
    const auto entity = screens.store().getById(type, id, common::EntityQueryMethod::Current);
    if (const auto group = std::dynamic_pointer_cast<db::AccessGroup>(entity))
        return group->getName();
    if (const auto zone = std::dynamic_pointer_cast<db::AccessZone>(entity))
        return zone->getName();
    if (const auto profile = std::dynamic_pointer_cast<db::TimeProfile>(entity))
        return profile->getName();
    if (const auto admin = std::dynamic_pointer_cast<db::Administrator>(entity))
        return admin->getUsername();
    // What is left over is taken for a reader, which holds for the types passed in here. No
    // entity, as for id 0, gives an empty name.
    return entity ? QStringLiteral("reader %1").arg(id == reader ? QStringLiteral("gate") : QString::number(id))
                  : QString();
}

QStringList tst_AccessPrivilegesPage::storedPrivileges()
{
    // The ids are collected first because relations are asked for in one batch for all privileges.
    QList<int> ids;
    for (const auto& privilege : screens.stored<db::AccessPrivilege>())
        ids << privilege->getId();
    // The first related id, or 0 where the privilege has no such relation; nameOf() turns that 0
    // into an empty text.
    const auto first = [&](db::HandleType handle, int id) {
        const QList<int> related = screens.storedRelated(handle, ids).value(id);
        return related.isEmpty() ? 0 : related.first();
    };
    using H = db::HandleType;
    QStringList out;
    for (const auto& privilege : screens.stored<db::AccessPrivilege>()) {
        const int id = privilege->getId();
        // A zone is preferred, and the reader is looked up when there is none.
        const int zone = first(H::ZonePrivilegesRelation_ZoneHandle, id);
        // The subject is read from the group relation alone. A privilege of a single user
        // therefore starts with an empty subject, as in " > Lobby > Office hours by ".
        out << QStringLiteral("%1 > %2 > %3 by %4")
                   .arg(nameOf(db::EntityType::AccessGroup,
                               first(H::AccessGroupPrivilegesRelation_AccessGroupHandle, id)),
                        zone ? nameOf(db::EntityType::AccessZone, zone)
                             : nameOf(db::EntityType::Reader, first(H::ReaderPrivilegesRelation_ReaderHandle, id)),
                        nameOf(db::EntityType::TimeProfile,
                               first(H::PrivilegesTimeProfileRelation_TimeProfileHandle, id)),
                        nameOf(db::EntityType::Administrator,
                               first(H::AccessPrivilegeGrantorRelation_GrantorHandle, id)));
    }
    // Sorted, so that two snapshots compare equal whatever order the store returns.
    out.sort();
    return out;
}

client::AccessPrivilegesPage* tst_AccessPrivilegesPage::openPage(const QString& operatorName)
{
    if (!program.openLoadedPage<client::AccessPrivilegesPage>(operatorName, QStringLiteral("Access control"),
                                                              QStringLiteral("Access privileges")))
        return nullptr;
    // Asks the main window anew at each call, as the page object may be a different one after
    // events have run.
    const auto current = [this] {
        return dynamic_cast<client::AccessPrivilegesPage*>(program.mainWindow()->currentPage().get());
    };
    // Runs the event loop briefly so that events still queued from loading are handled before the
    // page is judged.
    QTest::qWait(20);
    return current() && current()->isInitialized() ? current() : nullptr;
}

client::AccessPrivilegeTab* tst_AccessPrivilegesPage::tabOf(client::AccessPrivilegesPage* page, int index)
{
    const auto tabs = page->getTabs();
    // Tab 0 lists by subjects, tab 1 by locations. An index past the end or a tab of another class
    // gives nullptr.
    return index < tabs.size() ? dynamic_cast<client::AccessPrivilegeTab*>(tabs.at(index)) : nullptr;
}

client::AccessPrivilegeTab* tst_AccessPrivilegesPage::showLobby(client::AccessPrivilegesPage* page, QTreeView*& tree,
                                                                QModelIndex& zone)
{
    // The tab has to be the current one before its tree can be clicked.
    page->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    auto* locations = tabOf(page, 1);
    tree = locations->findChild<QTreeView*>(QStringLiteral("entries"));
    // May be invalid when there is no such row; callers check it before selecting or clicking.
    zone = findRow(tree->model(), QStringLiteral("Lobby"));
    return locations;
}

void tst_AccessPrivilegesPage::opensFromTheMenuWithBothTabs()
{
    client::AccessPrivilegesPage* page = openPage(Editor);
    QVERIFY(page);
    auto* subjects = tabOf(page, 0);
    auto* locations = tabOf(page, 1);
    QVERIFY(subjects && locations);
    QCOMPARE(subjects->getName(), QStringLiteral("View by subjects"));
    QCOMPARE(locations->getName(), QStringLiteral("View by locations"));
    auto* subjectTree = subjects->findChild<QTreeView*>(QStringLiteral("entries"));
    auto* locationTree = locations->findChild<QTreeView*>(QStringLiteral("entries"));
    // Grouped users only under their group; groups without member counts.
    QStringList categories = rowTexts(subjectTree->model());
    // Compared sorted, since the order of the categories is not what is tested here.
    categories.sort();
    QCOMPARE(categories, (QStringList{"Access groups", "Users"}));
    // Ann, Bob and Cyd are in the night shift, which leaves Solo.
    QCOMPARE(rowTexts(subjectTree->model(), findRow(subjectTree->model(), "Users")), QStringList{"Solo"});
    // The text is matched whole: the page shows "Night shift" where the dialog shows "Night shift
    // (3)".
    QVERIFY(rowTexts(subjectTree->model(), findRow(subjectTree->model(), "Access groups")).contains("Night shift"));
    categories = rowTexts(locationTree->model());
    categories.sort();
    QCOMPARE(categories, (QStringList{"Access zones", "Readers"}));
    // Add2 belongs to an operator with full access; the viewer's test checks that it is missing
    // for him. FirstCard has no place on this page even with full access.
    QVERIFY(page->getToolButton(client::uihelper::Add2));
    QVERIFY(!page->getToolButton(client::uihelper::FirstCard));
}

void tst_AccessPrivilegesPage::grantedToAGroupAtAZoneAndAReader()
{
    // The dialog must be bound to its interface exactly once, or opening it by interface would
    // have no target or more than one.
    QCOMPARE(int(client::UIFactory::dialogBindings.count(typeid(common::IChangeAccessPrivileges))), 1);
    const QStringList before = storedPrivileges();
    // Counted before the dialog works with the group's members, to show at the end that saving has
    // added no user.
    const int users = screens.stored<db::User>().size();
    client::AccessPrivilegesPage* page = openPage(Editor);
    QVERIFY(page);
    // Set by the handler. Without it a dialog that never opened would skip all the checks inside
    // and go unnoticed.
    bool ran = false;
    // The handler is registered before the click that opens the dialog. The last lambda tells when
    // the dialog is ready: once its add button exists.
    inNextDialog<client::ChangeAccessPrivileges>(
        [&](client::ChangeAccessPrivileges& dialog) {
            ran = true;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Privileges"));
            // The first selector holds the subjects, the second the locations; the other tests
            // rely on the same order.
            auto selectors = dialog.findChildren<client::core::EntitySelector*>();
            QCOMPARE(selectors.size(), 2);
            // The group counts its members, which are offered through it only.
            const QModelIndex groups = findRow(selectors[0]->model(), QStringLiteral("Access groups"));
            QVERIFY2(findRow(selectors[0]->model(), QStringLiteral("Night shift (3)")).isValid(),
                     qPrintable(rowTexts(selectors[0]->model(), groups).join(", ")));
            // Ann is a member of the night shift and must not be offered as a row of her own.
            QVERIFY(!findRow(selectors[0]->model(), QStringLiteral("Ann")).isValid());
            checkRow(selectors[0], QStringLiteral("Night shift"));
            checkRow(selectors[1], QStringLiteral("Lobby"));
            const QModelIndex readers = findRow(selectors[1]->model(), QStringLiteral("Readers"));
            QVERIFY(readers.isValid());
            // The reader has no name to search for, so the first row under "Readers" is checked.
            selectors[1]->model()->setChecked(selectors[1]->model()->index(0, 0, readers), true);
            auto* add = dialog.findChild<QPushButton*>(QStringLiteral("addSelection"));
            // One group times two locations, the lobby and the reader, makes two combinations.
            QVERIFY(add->text().contains(QStringLiteral("All (2 combinations)")));
            auto* when = dialog.findChild<QComboBox*>(QStringLiteral("selectedTimeProfile"));
            // Chosen by text, because the position in the box depends on the profiles in the
            // store.
            when->setCurrentIndex(when->findText(QStringLiteral("Office hours")));
            QTest::mouseClick(add, Qt::LeftButton);
            auto* table = dialog.findChild<QTableView*>(QStringLiteral("privileges"));
            // One row for each combination. Nothing is stored yet; that happens on Ok.
            QCOMPARE(table->model()->rowCount(), 2);
            // The dialog may be deleted once it is accepted. The guarded pointer then becomes
            // null, and the wait below tests it before asking for visibility.
            const QPointer<QDialog> open(&dialog);
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            // Enabled once the dialog's locks are granted.
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
            QTest::mouseClick(ok, Qt::LeftButton);
            // A refused save keeps the dialog open with its report.
            QTRY_VERIFY2_WITH_TIMEOUT(!open || !open->isVisible() || !questions.asked.isEmpty(),
                                      "the save neither ended nor failed", Patience);
            // A box at this point means the save was refused, and its text becomes the failure
            // message. value(0) gives an empty request where the list is empty, as it should be.
            QVERIFY2(questions.asked.isEmpty(), qPrintable(questions.asked.value(0).text));
        },
        [](client::ChangeAccessPrivileges& dialog) { return dialog.findChild<QPushButton*>("addSelection"); });
    // The click starts the dialog for which the handler above is waiting.
    QTest::mouseClick(page->getToolButton(client::uihelper::Add2), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QStringList expected = before;
    expected << QStringLiteral("Night shift > Lobby > Office hours by %1").arg(Editor)
             << QStringLiteral("Night shift > reader gate > Office hours by %1").arg(Editor);
    expected.sort();
    // Waits, as the store may receive the privileges a moment after the dialog has gone. Both new
    // entries name the operator as grantor, although the test never sets one.
    QTRY_COMPARE_WITH_TIMEOUT(storedPrivileges(), expected, Patience);
    // Grant time from the backend; the member placeholders are never stored.
    for (const auto& privilege : screens.stored<db::AccessPrivilege>())
        QVERIFY(privilege->getHistoricValidFrom().isValid());
    QCOMPARE(screens.stored<db::User>().size(), users);
}

void tst_AccessPrivilegesPage::revokedOnTheSubjectsTab()
{
    // The test starts from the privilege made in initTestCase(), which must not have been revoked
    // before.
    QVERIFY(storedPrivileges().contains(QStringLiteral("Cleaners > Lobby > Office hours by ")));
    client::AccessPrivilegesPage* page = openPage(Editor);
    QVERIFY(page);
    auto* subjects = tabOf(page, 0);
    auto* tree = subjects->findChild<QTreeView*>(QStringLiteral("entries"));
    const QModelIndex group = findRow(tree->model(), QStringLiteral("Cleaners"));
    QVERIFY(group.isValid());
    // A click needs the row inside the visible part of the tree.
    tree->scrollTo(group);
    fixtures::clickRow(tree, group);
    auto* table = subjects->findChild<QTableView*>(QStringLiteral("details"));
    // The details arrive after the click, so the count is waited for. The cleaners hold one
    // privilege, the one at the lobby.
    QTRY_COMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Lobby"));
    QCOMPARE(table->model()->index(0, 2).data().toString(), QStringLiteral("None")); // no grantor
    // Revoke works on the selected rows and is enabled after a selection, hence the wait further
    // down.
    table->selectRow(0);
    // A tab may have several tool bars; the first one that has the button wins and the others are
    // passed over.
    QToolButton* revoke = nullptr;
    for (auto* bar : subjects->findChildren<client::SmartToolBar*>())
        revoke = revoke ? revoke : bar->getToolButton(client::uihelper::Revoke);
    QVERIFY(revoke);
    QTRY_VERIFY(revoke->isEnabled());
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("access-privileges"));
    // The click raises a question, which is answered with Yes because init() has set that answer.
    QTest::mouseClick(revoke, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!storedPrivileges().contains(QStringLiteral("Cleaners > Lobby > Office hours by ")),
                             Patience);
    // The first box is the question; its text is checked after the revocation has gone through.
    QCOMPARE(questions.asked.first().text, QStringLiteral("The selected access privileges will be revoked. Continue?"));
    // The tab must also drop the row by itself, without a new selection.
    QTRY_COMPARE(table->model()->rowCount(), 0);
}

void tst_AccessPrivilegesPage::changeOpensTheDialogForTheSelectedLocation()
{
    client::AccessPrivilegesPage* page = openPage(Editor);
    QVERIFY(page);
    QTreeView* tree = nullptr;
    QModelIndex zone;
    auto* locations = showLobby(page, tree, zone);
    QVERIFY(zone.isValid());
    // Selecting through the selection model is enough here; no mouse is involved.
    tree->selectionModel()->select(zone, QItemSelectionModel::ClearAndSelect);
    // The start values cannot pass the comparisons below, so results that the handler never set
    // would fail the test.
    int rows = -1;
    bool zoneChecked = false;
    QString title;
    inNextDialog<client::ChangeAccessPrivileges>(
        [&](client::ChangeAccessPrivileges& dialog) {
            title = dialog.windowTitle();
            // Counted before anything is added, so these are the privileges the dialog was opened
            // with.
            rows = dialog.findChild<QTableView*>(QStringLiteral("privileges"))->model()->rowCount();
            auto* where = dialog.findChildren<client::core::EntitySelector*>().value(1);
            // The list must hold the lobby and nothing else. value(1) gives nullptr when there is
            // no second selector.
            zoneChecked = where && where->model()->getCheckedEntityIds() == QList<int>{lobby};
            // Leaves without saving, so the store is as before for the tests that follow.
            dialog.reject();
        },
        [](client::ChangeAccessPrivileges& dialog) { return dialog.findChild<QPushButton*>("addSelection"); });
    // Emits the tab's request directly instead of clicking its button;
    // theDialogOffersNeitherMembersAloneNorVisitors() goes through the button.
    emit locations->signalObject()->changeRequested();
    // The title is filled in by the handler, so a text here means the dialog was seen.
    QTRY_VERIFY_WITH_TIMEOUT(!title.isEmpty(), Patience);
    QCOMPARE(title, QStringLiteral("Change Privileges"));
    QVERIFY(zoneChecked);
    // The zone's privileges, as the tab lists them.
    QCOMPARE(rows, locations->findChild<QTableView*>(QStringLiteral("details"))->model()->rowCount());
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("access-privileges-locations"));
}

void tst_AccessPrivilegesPage::theDialogSkipsUnknownIdsAndListsAPrivilegeOnce()
{
    // A privilege of the group at the zone, given both ways.
    QVERIFY(program.openMainWindow(Editor));
    // Gives the group a privilege at the zone, without a grantor of its own, since the backend
    // refuses a set that brings one.
    auto set = grantSet(true, true, true, false);
    // An empty failure text means the call succeeded.
    QCOMPARE(failureOf(facade<common::IAccessControlAPIService>()->saveDataForAccessPrivilegeDialog(
                 set, client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext(),
                 false, nullptr)),
             QString());
    // Every privilege of the group or of the zone, once.
    QList<int> ids;
    for (const auto& privilege : screens.stored<db::AccessPrivilege>())
        ids << privilege->getId();
    // Both results are keyed by privilege id and list the related groups or zones.
    const auto groups = screens.storedRelated(db::HandleType::AccessGroupPrivilegesRelation_AccessGroupHandle, ids);
    const auto zones = screens.storedRelated(db::HandleType::ZonePrivilegesRelation_ZoneHandle, ids);
    // Counts a privilege once even if it matches by group and by zone; this is the number of rows
    // the dialog must show.
    int either = 0;
    for (const int id : ids)
        either += groups.value(id).contains(nightShift) || zones.value(id).contains(lobby) ? 1 : 0;
    // A privilege that has both a group and a zone adds one to the count but two to the sum, one
    // from each map. The check makes sure the case of a double match is really there to be tested.
    QVERIFY(either < groups.size() + zones.size()); // some belong to both
    // Parameters for opening the dialog and the number of rows expected then.
    struct Case
    {
        common::IChangeAccessPrivileges::IDParameters ids;
        int rows;
    };
    // As used here, the second parameter is the group and the last one the zone. The second case
    // passes ids that the store does not hold, which must give an empty table and not an error.
    const QList<Case> cases{
        {{std::nullopt, nightShift, std::nullopt, std::nullopt, std::nullopt, lobby}, either},
        {{999999, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 999998}, 0},
    };
    for (const Case& each : cases) {
        // The dialog is created through its interface and initialised by hand, without a page that
        // opens it.
        auto* dialog = fixtures::ScreenFixture::dialog<common::IChangeAccessPrivileges>(each.ids);
        QVERIFY(dialog);
        // The test owns the dialog, so it is deleted at the end of each turn, also when a check
        // leaves the function early.
        const std::unique_ptr<QDialog> owned(dialog->dialog());
        dialog->initialize();
        // The table appears after the data has been loaded, so its existence is the sign that the
        // dialog is ready.
        QTRY_VERIFY_WITH_TIMEOUT(owned->findChild<QTableView*>(QStringLiteral("privileges")), Patience);
        QCOMPARE(owned->findChild<QTableView*>(QStringLiteral("privileges"))->model()->rowCount(), each.rows);
        owned->reject();
    }
}

void tst_AccessPrivilegesPage::noAdditionWithoutATimeProfile()
{
    QVERIFY(program.openMainWindow(Editor));
    // Empty parameters open the dialog with nothing chosen beforehand.
    auto* dialog = fixtures::ScreenFixture::dialog<common::IChangeAccessPrivileges>(
        common::IChangeAccessPrivileges::IDParameters{});
    const std::unique_ptr<QDialog> owned(dialog->dialog());
    dialog->initialize();
    QTRY_VERIFY_WITH_TIMEOUT(owned->findChild<QPushButton*>(QStringLiteral("addSelection")), Patience);
    auto selectors = owned->findChildren<client::core::EntitySelector*>();
    // A valid subject and a valid location are checked, so the missing time profile is the one
    // reason to refuse.
    checkRow(selectors[0], QStringLiteral("Solo"));
    checkRow(selectors[1], QStringLiteral("Lobby"));
    // An index of -1 clears the choice in the combo box.
    owned->findChild<QComboBox*>(QStringLiteral("selectedTimeProfile"))->setCurrentIndex(-1);
    QTest::mouseClick(owned->findChild<QPushButton*>(QStringLiteral("addSelection")), Qt::LeftButton);
    QCOMPARE(owned->findChild<QTableView*>(QStringLiteral("privileges"))->model()->rowCount(), 0);
    // Exactly one box: the operator is told once, not once for each combination.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().text,
             QStringLiteral("No time profile selected. Please select a time profile for the new privileges."));
    owned->reject();
}

void tst_AccessPrivilegesPage::aViewerOnlyViewsAndTheFacadeRefusesHim()
{
    const QStringList before = storedPrivileges();
    client::AccessPrivilegesPage* page = openPage(Viewer);
    QVERIFY(page);
    // Read access opens the page but brings neither the add button nor, on the two tabs, a tool
    // bar.
    QVERIFY(!page->getToolButton(client::uihelper::Add2));
    for (int index : {0, 1})
        QVERIFY(tabOf(page, index)->findChildren<client::SmartToolBar*>().isEmpty());
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    // From here on the service is called directly, past the page, to show that the refusal does
    // not depend on missing buttons.
    const auto service = facade<common::IAccessControlAPIService>();
    // Reading stays allowed for the viewer; just the changes below are refused.
    QVERIFY(resultOf(service->getDataForAccessPrivilegeSubjectsTab()));
    // The set is the complete one that Editor can save, so the refusal is due to the operator's
    // level and not to the data. The failure text is the code, a colon and the message.
    QCOMPARE(failureOf(service->saveDataForAccessPrivilegeDialog(grantSet(true, true, true, false),
                                                                 auth->getCallerContext(), false, nullptr)),
             QStringLiteral("-1: Access denied"));
    // Ids of privileges that do exist, so that the revocation cannot fail for want of a target.
    QList<int> ids;
    for (const auto& privilege : screens.stored<db::AccessPrivilege>())
        ids << privilege->getId();
    QCOMPARE(failureOf(service->revokeAccessPrivilege(ids, auth->getCallerContext(), false, nullptr)),
             QStringLiteral("-1: Access denied"));
    // Neither refused call may have left a trace in the store.
    QCOMPARE(storedPrivileges(), before);
}

// A privilege of the night shift at the lobby in office hours, with the parts asked for.
std::shared_ptr<DataSet> tst_AccessPrivilegesPage::grantSet(bool subject, bool location, bool profile, bool grantor)
{
    auto set = std::make_shared<DataSet>();
    auto privilege = std::make_shared<db::AccessPrivilege>();
    // The privilege is not in the store yet; the relations below refer to it by this same -1.
    privilege->setId(-1);
    set->addEntities({privilege}, DataSet::createdTag + db::AccessPrivilege::typeName);
    // A part that is not asked for is left out altogether, which is how setsTheBackendRefuses()
    // gets its incomplete sets.
    if (subject)
        set->addRelations({RelationWithKeys(std::make_shared<db::AccessGroupPrivilegesRelation>(), nightShift, -1)},
                          DataSet::createdTag + db::AccessGroupPrivilegesRelation::typeName);
    if (location)
        set->addRelations({RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), lobby, -1)},
                          DataSet::createdTag + db::ZonePrivilegesRelation::typeName);
    if (profile)
        set->addRelations({RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), officeHours, -1)},
                          DataSet::createdTag + db::PrivilegesTimeProfileRelation::typeName);
    // Here the privilege is the first key and the administrator the second, the reverse of the
    // relations above.
    if (grantor)
        set->addRelations({RelationWithKeys(std::make_shared<db::AccessPrivilegeGrantorRelation>(), -1, 1)},
                          DataSet::createdTag + db::AccessPrivilegeGrantorRelation::typeName);
    return set;
}

void tst_AccessPrivilegesPage::setsTheBackendRefuses_data()
{
    QTest::addColumn<bool>("subject");
    QTest::addColumn<bool>("location");
    QTest::addColumn<bool>("profile");
    QTest::addColumn<bool>("grantor");
    // Each row departs in one point from the complete set (true, true, true, false), which other
    // tests save successfully. A refusal can thus be traced to that point.
    QTest::newRow("no location") << true << false << true << false;
    QTest::newRow("no subject") << false << true << true << false;
    QTest::newRow("no time profile") << true << true << false << false;
    // All parts are there, but the client names the grantor itself, which the backend does not
    // accept.
    QTest::newRow("a grantor of the client's") << true << true << true << true;
}

void tst_AccessPrivilegesPage::setsTheBackendRefuses()
{
    QFETCH(bool, subject);
    QFETCH(bool, location);
    QFETCH(bool, profile);
    QFETCH(bool, grantor);
    // Editor has full access, so a refusal here concerns the data and not the rights.
    QVERIFY(program.openMainWindow(Editor));
    const QStringList before = storedPrivileges();
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    const QString failure = failureOf(facade<common::IAccessControlAPIService>()->saveDataForAccessPrivilegeDialog(
        grantSet(subject, location, profile, grantor), auth->getCallerContext(), false, nullptr));
    // Only the code is checked, not the wording. The colon keeps a longer code that begins with
    // the same digits from passing.
    QVERIFY2(failure.startsWith(QString::number(common::APIException::InvalidData.first) + QLatin1Char(':')),
             qPrintable(failure));
    // A refused set must be refused as a whole, without a privilege lacking its subject or
    // location being left behind.
    QCOMPARE(storedPrivileges(), before);
}

void tst_AccessPrivilegesPage::anotherSessionsWriteLockIsNamed()
{
    client::AccessPrivilegesPage* page = openPage(Editor);
    QVERIFY(page);
    const QStringList before = storedPrivileges();
    // With an empty store the comparison at the end would prove nothing.
    QVERIFY(!before.isEmpty());
    auto* subjects = tabOf(page, 0);
    auto* tree = subjects->findChild<QTreeView*>(QStringLiteral("entries"));
    // The night shift has privileges from the tests before, and the wait below makes sure they are
    // listed.
    tree->selectionModel()->select(findRow(tree->model(), QStringLiteral("Night shift")),
                                   QItemSelectionModel::ClearAndSelect);
    auto* table = subjects->findChild<QTableView*>(QStringLiteral("details"));
    QTRY_VERIFY(table->model()->rowCount() > 0);

    // A second session of another operator, beside the one of the open window.
    const common::CallerContext rival = fixtures::ScreenFixture::openSession(Rival)->getCallerContext();
    const auto locks = facade<common::IResourceLockService>();
    // The lock covers the access privileges as a set, so it stands in the way of adding as well as
    // revoking.
    const QMap<common::LockableResource, common::ResourceLockType> editing{
        {{common::LockableResource::EntitySetKind, db::EntityType::AccessPrivilege, -1},
         common::ResourceLockType::Write}};
    QVERIFY(resultOf(locks->acquireLocks(editing, rival)));
    // Released on every way out, also when a check below fails. Otherwise the lock would remain
    // and later tests could not save.
    const auto releaseLater = qScopeGuard([&] { QCOMPARE(failureOf(locks->releaseLocks(editing, rival)), QString()); });
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    // Holds the failure text of the save, which must name the operator who has the lock.
    const QString granted = failureOf(facade<common::IAccessControlAPIService>()->saveDataForAccessPrivilegeDialog(
        grantSet(true, true, true, false), auth->getCallerContext(), false, nullptr));
    QVERIFY2(granted.contains(Rival), qPrintable(granted));

    // Revoked on the tab: refused, the holder named in plain text, the rows kept.
    table->selectRow(0);
    QToolButton* revoke = nullptr;
    for (auto* bar : subjects->findChildren<client::SmartToolBar*>())
        revoke = revoke ? revoke : bar->getToolButton(client::uihelper::Revoke);
    QVERIFY(revoke);
    QTRY_VERIFY(revoke->isEnabled());
    // Noted before the click, to show that the refused rows remain in the table.
    const int rows = table->model()->rowCount();
    QTest::mouseClick(revoke, Qt::LeftButton);
    // Two boxes are expected: the question whether to revoke, answered with Yes, and then the
    // report of the refusal.
    QTRY_VERIFY_WITH_TIMEOUT(questions.asked.size() == 2, Patience);
    QCOMPARE(questions.asked.last().title, QStringLiteral("Resource not available"));
    QVERIFY2(questions.asked.last().text.contains(Rival), qPrintable(questions.asked.last().text));
    // Plain text keeps an operator's name from being read as markup.
    QCOMPARE(questions.asked.last().textFormat, Qt::PlainText);
    QCOMPARE(table->model()->rowCount(), rows);
    QCOMPARE(storedPrivileges(), before);
}

void tst_AccessPrivilegesPage::reopenedWithTheSelectionItWasLeftWith_data()
{
    QTest::addColumn<bool>("leave"); // else the window closes and a shortcut to the page opens it
    QTest::addColumn<int>("tab");
    // A row under a category, never the first: its row number alone names another row.
    QTest::addColumn<QString>("category");
    // "Users" and "Readers" each come after another category in their tree, and the test verifies
    // that before it relies on it.
    QTest::newRow("subject, back from another page") << true << 0 << "Users";
    QTest::newRow("location, back from another page") << true << 1 << "Readers";
    QTest::newRow("subject, from a shortcut after closing") << false << 0 << "Users";
    QTest::newRow("location, from a shortcut after closing") << false << 1 << "Readers";
}

void tst_AccessPrivilegesPage::reopenedWithTheSelectionItWasLeftWith()
{
    QFETCH(bool, leave);
    QFETCH(int, tab);
    QFETCH(QString, category);
    // Stays 0 if no user of that name is found, and the check after the loop then stops the test.
    int solo = 0;
    for (const auto& user : screens.stored<db::User>())
        solo = user->getDisplayName() == QStringLiteral("Solo") ? user->getId() : solo;
    QVERIFY(solo);
    // Solo gets a privilege at the reader the first time round. The four data rows share the
    // store, so the later ones find it and add no second one. Being related to both, it gives the
    // chosen row on either tab something to list.
    if (screens.storedRelated(db::HandleType::UserPrivilegesRelation_AccessPrivilegesHandle, {solo})
            .value(solo)
            .isEmpty()) {
        auto& store = screens.store();
        auto set = std::make_shared<DataSet>();
        auto privilege = made<db::AccessPrivilege>(store);
        set->addEntities({privilege}, DataSet::createdTag + db::AccessPrivilege::typeName);
        set->addRelations({RelationWithKeys(std::make_shared<db::UserPrivilegesRelation>(), solo, privilege->getId())},
                          DataSet::createdTag + db::UserPrivilegesRelation::typeName);
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::ReaderPrivilegesRelation>(), reader, privilege->getId())},
            DataSet::createdTag + db::ReaderPrivilegesRelation::typeName);
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), officeHours, privilege->getId())},
            DataSet::createdTag + db::PrivilegesTimeProfileRelation::typeName);
        store.persistDataSet(set);
    }

    // Asks the window each time, because returning to the page may bring a new page object.
    const auto current = [this] {
        return dynamic_cast<client::AccessPrivilegesPage*>(program.mainWindow()->currentPage().get());
    };
    client::AccessPrivilegesPage* page = openPage(Editor);
    QVERIFY(page);
    page->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->setCurrentIndex(tab);
    // Captures page by reference: after page is set to the reopened one, the same lambdas reach
    // the new tree and table.
    const auto tree = [this, &page, tab] { return tabOf(page, tab)->findChild<QTreeView*>(QStringLiteral("entries")); };
    const auto table = [this, &page, tab] {
        return tabOf(page, tab)->findChild<QTableView*>(QStringLiteral("details"));
    };
    const QModelIndex under = findRow(tree()->model(), category);
    // A category in row 0 would hide a mistake, as a restored selection that ignored the parent
    // could hit the right row by chance.
    QVERIFY(under.isValid() && under.row() > 0);
    const QModelIndex chosen = tree()->model()->index(0, 0, under);
    // The texts are kept because the index does not outlive the model of a page that is closed.
    const QString chosenText = chosen.data().toString();
    tree()->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A sorting other than by the first column, so that its return can be told from a default.
    table()->sortByColumn(1, Qt::DescendingOrder);
    const QStringList shown = rowTexts(table()->model());
    // The rows are compared after reopening, and an empty list would match another empty one.
    QVERIFY(!shown.isEmpty());

    if (leave) {
        // As its menu item does; the main menu's button would first reload this page.
        program.mainWindow()->changePage(typeid(common::ITimeProfilePage), {}, std::nullopt, true, std::nullopt);
        // The other page has to be current first, or the check for the reopened page could be met
        // by the old one.
        QTRY_VERIFY(!dynamic_cast<client::AccessPrivilegesPage*>(program.mainWindow()->currentPage().get()));
        QVERIFY(program.openMenu(QStringLiteral("Access control"), QStringLiteral("Access privileges")));
    } else {
        // Serialised while the page still exists, since closing the window takes it away. The new
        // window gets the saved state through the shortcut.
        const db::SavedPage saved = page->serialize();
        program.closeMainWindow();
        QVERIFY(program.openMainWindow(Editor));
        program.mainWindow()->openPageShortcut(common::PageShortcut(typeid(common::IAccessPrivilegesPage), saved));
    }
    // Being the current page is not enough: the selection is looked at after the page has been
    // initialised.
    QTRY_VERIFY_WITH_TIMEOUT(current() && current()->isInitialized(), Patience);
    // Must come before tree() and table() are used again, because they go through this pointer.
    page = current();
    QCOMPARE(page->findChild<QTabWidget*>(QStringLiteral("tabWidget"))->currentIndex(), tab);
    const QModelIndexList selected = tree()->selectionModel()->selectedRows(0);
    QCOMPARE(selected.size(), 1);
    // Text and parent are compared, not row numbers, so a row at the same position under another
    // category fails.
    QCOMPARE(selected.first().data().toString(), chosenText);
    QCOMPARE(selected.first().parent().data().toString(), category);
    // The tab itself must know of the selection, not just the tree that displays it.
    QVERIFY(tabOf(page, tab)->isEntitySelected());
    // Same rows in the same order, so the sorting was applied to the data and not merely shown in
    // the header.
    QCOMPARE(rowTexts(table()->model()), shown);
    QCOMPARE(table()->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(table()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// Ann of the night shift, the visitor Vic and a visitor's car hold
// privileges of their own at the lobby: the lobby's dialog lists them, but
// offers Ann only through her group and the visitors not at all.
void tst_AccessPrivilegesPage::theDialogOffersNeitherMembersAloneNorVisitors()
{
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    auto vic = made<db::User>(store);
    vic->setDisplayName(QStringLiteral("Vic"));
    vic->setIsGuest(true);
    auto car = made<db::Truck_Truck>(store);
    car->setLicensePlate(QStringLiteral("GUEST-3"));
    car->setIsGuest(true);
    set->addEntities({vic}, DataSet::createdTag + db::User::typeName);
    set->addEntities({car}, DataSet::createdTag + db::Truck_Truck::typeName);
    // Ann was stored in initTestCase(); she is found by name and 0 means she was not.
    int ann = 0;
    for (const auto& user : screens.stored<db::User>())
        ann = user->getDisplayName() == QStringLiteral("Ann") ? user->getId() : ann;
    QVERIFY(ann);
    // Just the relation and the holder's id are used from these entries. The loop puts the id of a
    // new privilege in place of the 0.
    const QList<RelationWithKeys> holders{
        RelationWithKeys(std::make_shared<db::UserPrivilegesRelation>(), ann, 0),
        RelationWithKeys(std::make_shared<db::UserPrivilegesRelation>(), vic->getId(), 0),
        RelationWithKeys(std::make_shared<db::Truck_TruckPrivilegesRelation>(), car->getId(), 0)};
    for (const RelationWithKeys& holder : holders) {
        auto privilege = made<db::AccessPrivilege>(store);
        set->addEntities({privilege}, DataSet::createdTag + db::AccessPrivilege::typeName);
        // Three kinds of relation go in together here, so the tag carries no type name as it does
        // elsewhere.
        set->addRelations(
            {RelationWithKeys(holder.relation, holder.firstId, privilege->getId()),
             RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), lobby, privilege->getId()),
             RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), officeHours, privilege->getId())},
            DataSet::createdTag);
    }
    // Persisted before the page opens, so that the page loads the new privileges with the rest.
    store.persistDataSet(set);

    client::AccessPrivilegesPage* page = openPage(Editor);
    QVERIFY(page);
    QTreeView* tree = nullptr;
    QModelIndex zone;
    auto* locations = showLobby(page, tree, zone);
    QVERIFY(zone.isValid());
    // A click on the row, as the operator would do it; the change button is enabled by it.
    fixtures::clickRow(tree, zone);
    QToolButton* change = nullptr;
    for (auto* bar : locations->findChildren<client::SmartToolBar*>())
        change = change ? change : bar->getToolButton(client::uihelper::Edit);
    QVERIFY(change);
    QTRY_VERIFY(change->isEnabled());
    // Taken from the tab, as the number of rows the dialog has to show as well.
    const int listed = locations->findChild<QTableView*>(QStringLiteral("details"))->model()->rowCount();
    bool ran = false;
    QStringList users;
    QStringList offered;
    int rows = -1;
    inNextDialog<client::ChangeAccessPrivileges>(
        [&](client::ChangeAccessPrivileges& dialog) {
            ran = true;
            rows = dialog.findChild<QTableView*>(QStringLiteral("privileges"))->model()->rowCount();
            const auto* model = dialog.findChildren<client::core::EntitySelector*>().value(0)->model();
            // Direct children of "Users" only. Ann, though she has a privilege of her own here,
            // must not be among them.
            users = rowTexts(model, findRow(model, QStringLiteral("Users")));
            // Searches all levels and by part of the text, so a name with something added or
            // placed deeper in the tree is found too.
            for (const QString& text : allTexts(model)) {
                for (const QString& name : QStringList{"Ann", "Vic", "GUEST-3", "Night shift"}) {
                    if (text.contains(name))
                        offered << text;
                }
            }
            // Closed without saving: the dialog is just looked at.
            dialog.reject();
        },
        [](client::ChangeAccessPrivileges& dialog) { return dialog.findChild<QPushButton*>("addSelection"); });
    QTest::mouseClick(change, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QCOMPARE(rows, listed);
    // At least the three privileges made above, on top of what earlier tests left at the lobby.
    // This shows that holders who are not offered are still listed.
    QVERIFY2(rows >= 3, qPrintable(QString::number(rows)));
    QCOMPARE(users, QStringList{"Solo"});
    // One hit for the four names: the group with its count. Ann, Vic and the car do not appear at
    // any level.
    QCOMPARE(offered, QStringList{"Night shift (3)"});
}

// Another workstation removes the user while the dialog holds her new
// privilege: the save is refused with the reason, the dialog stays open.
void tst_AccessPrivilegesPage::aSubjectRemovedMeanwhileIsNamedAndNothingStored()
{
    // She is stored before the page opens, so the dialog can offer her.
    backend::StoreEntityService& store = screens.store();
    auto tess = made<db::User>(store);
    tess->setDisplayName(QStringLiteral("Tess"));
    tess->setIsGuest(false);
    store.persist(db::EntityType::User, tess);
    // Tess has no privilege yet, so this list must be the same at the end.
    const QStringList before = storedPrivileges();
    client::AccessPrivilegesPage* page = openPage(Editor);
    QVERIFY(page);
    bool ran = false;
    // Noted inside the handler, because the handler itself closes the dialog at its end.
    bool stillOpen = false;
    inNextDialog<client::ChangeAccessPrivileges>(
        [&](client::ChangeAccessPrivileges& dialog) {
            ran = true;
            auto selectors = dialog.findChildren<client::core::EntitySelector*>();
            // She belongs to no group and is therefore offered directly.
            checkRow(selectors[0], QStringLiteral("Tess"));
            checkRow(selectors[1], QStringLiteral("Lobby"));
            auto* when = dialog.findChild<QComboBox*>(QStringLiteral("selectedTimeProfile"));
            when->setCurrentIndex(when->findText(QStringLiteral("Office hours")));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("addSelection")), Qt::LeftButton);
            QCOMPARE(dialog.findChild<QTableView*>(QStringLiteral("privileges"))->model()->rowCount(), 1);
            // The removal goes to the store directly, after the dialog has taken her into its
            // table. The dialog still holds a privilege for a user who is gone.
            auto removal = std::make_shared<DataSet>();
            removal->addEntities(
                {store.getById(db::EntityType::User, tess->getId(), common::EntityQueryMethod::Current)},
                DataSet::deletedTag + db::User::typeName);
            store.persistDataSet(removal);
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            // Ok is enabled despite the removal, so the refusal can come from the save alone.
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
            QTest::mouseClick(ok, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
            // Read before reject(), which would hide the dialog in any case.
            stillOpen = dialog.isVisible();
            dialog.reject();
        },
        [](client::ChangeAccessPrivileges& dialog) { return dialog.findChild<QPushButton*>("addSelection"); });
    QTest::mouseClick(page->getToolButton(client::uihelper::Add2), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QVERIFY(stillOpen);
    // One report and no further box: the save is refused once, with its reason.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Error during saving"));
    QVERIFY2(questions.asked.first().text.contains(QStringLiteral("The user no longer exists.")),
             qPrintable(questions.asked.first().text));
    // No privilege without a subject may remain from the refused save.
    QCOMPARE(storedPrivileges(), before);
}

QTEST_MAIN(tst_AccessPrivilegesPage)
#include "tst_AccessPrivilegesPage.moc"
