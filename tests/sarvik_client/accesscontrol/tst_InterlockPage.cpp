// The interlock page as the operator meets it: opened from the Access control
// menu of the real main window over the in-process backend, its areas made
// in the area dialog under the view's lock, disabled and enabled all at once,
// read-only for a reader, and kept current while another operator works; and
// the area dialog's list and rules over a working store of its own. While the
// tab reloads after a save, a screen reader's press of Edit is refused and the
// saved area carries its stored id.
#include "HeldAnswer.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "ScreenReaderPress.h"
#include "StoredDoors.h"

#include "accesscontrol/InterlockAreaDialog.h"
#include "accesscontrol/InterlockControllersTab.h"
#include "accesscontrol/InterlockDetailsView.h"
#include "accesscontrol/InterlockDoorsWidget.h"
#include "accesscontrol/InterlockPage.h"

#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "delegates/DelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AdvancedControlAPIServiceTags.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IInterlockAreaDialog.h"
#include "sarvik/common/ui/IInterlockPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUInterlockConfigRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorProfileDoorTimelineRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/InterlockConfigDoorsRelation.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using common::DataSet;
using common::RelationWithKeys;

namespace {

const QString& Editor = fixtures::Clerk;
// This is an operator's name. The entity type of the same name is written db::Reader throughout,
// which keeps the two apart.
const QString Reader = QStringLiteral("reader");
const QString Rival = QStringLiteral("rival");
// Milliseconds, an upper limit for the waits: they end as soon as their condition holds.
constexpr int Patience = 10000;
// The same number as DisableId, but on another bar: this one is looked up with the page's
// getToolButton, the ids below with detailButton.
constexpr int ToggleAll = 17;
constexpr int AddId = 1;
constexpr int EditId = 4;
constexpr int DeleteId = 7;
constexpr int DisableId = 17;

// The key comes from the page's interface, so the rights given to the test operators and the
// page's own privilege cannot drift apart.
QString interlockKey()
{
    return common::Privilege::of<common::IInterlockPage>().getKey();
}

client::InterlockDetailsView* viewOf(client::InterlockPage& page)
{
    return page.findChild<client::InterlockDetailsView*>();
}

client::EditorComponent* editorOf(client::InterlockPage& page)
{
    return page.findChild<client::EditorComponent*>(QStringLiteral("editorComponent"));
}

QAbstractItemView* mastersOf(client::InterlockPage& page)
{
    auto* view = page.findChild<client::MasterDetailView*>();
    return view ? view->getMastersView() : nullptr;
}

QTreeView* areasOf(client::InterlockPage& page)
{
    return page.findChild<QTreeView*>(QStringLiteral("areasTreeView"));
}

// Searches one level only: a door is found by passing its controller's or area's index as the
// parent. The first match wins, and an absent text gives an invalid index, which selectRow
// refuses.
QModelIndex rowOf(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString().trimmed() == text)
            return index;
    }
    return {};
}

QStringList rowTexts(const QAbstractItemModel* model, const QModelIndex& parent = {})
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row)
        texts << model->index(row, 0, parent).data().toString().trimmed();
    return texts;
}

// "blue", "grey" or "" for each row, "Gate" before its doors, by the icons the tree shows.
QStringList marks(client::InterlockPage& page)
{
    QAbstractItemView* masters = mastersOf(page);
    auto* delegate = qobject_cast<client::core::WidgetStackerDelegate*>(masters->itemDelegateForColumn(0));
    if (!delegate)
        return {QStringLiteral("no icons")};
    // The order of the right-hand icons matters here: position 0 is read as blue and position 1 as
    // grey.
    const auto icons = delegate->items().value(client::core::WidgetStackerDelegate::Right);
    const QAbstractItemModel* model = masters->model();
    QStringList texts;
    // The two icons are tested independently, so a row showing both would read "Gate=bluegrey" and
    // fail the comparison instead of passing as one of them.
    const auto mark = [&](const QModelIndex& index) {
        QString text = index.data().toString().trimmed() + QLatin1Char('=');
        if (icons.value(0)->isWidgetVisible(index))
            text += QStringLiteral("blue");
        if (icons.value(1)->isWidgetVisible(index))
            text += QStringLiteral("grey");
        texts << text;
    };
    // Each controller is followed at once by its doors, so the flat list can be compared with the
    // tree from top to bottom.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex acu = model->index(row, 0);
        mark(acu);
        for (int door = 0; door < model->rowCount(acu); ++door)
            mark(model->index(door, 0, acu));
    }
    return texts;
}

// The search starts at the wrapper so that it finds the details' own bar and not the page's, which
// has a button with the same id. The result is null without a bar; the reader's test also expects
// null for Add.
QToolButton* detailButton(client::InterlockPage& page, int id)
{
    auto* wrapper = page.findChild<QWidget*>(QStringLiteral("toolbarWrapper"));
    auto* bar = wrapper ? wrapper->findChild<client::SmartToolBar*>() : nullptr;
    return bar ? bar->getToolButton(id) : nullptr;
}

// A tool button the bar has no room for is clicked as its overflow menu would.
bool click(QAbstractButton* button)
{
    // Buttons often become enabled only after a load or a lock, so the click waits for that. A
    // null button gives false, which lets callers pass a lookup straight in.
    if (!button || !QTest::qWaitFor([button] { return button->isEnabled(); }, Patience))
        return false;
    if (button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
    else
        button->click();
    return true;
}

// Success means that the clicked row itself ended up selected. A door row passes the selection on
// to its controller or area, so the tests click those with fixtures::clickRow instead.
bool selectRow(QAbstractItemView* view, const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    fixtures::clickRow(view, index);
    return view->selectionModel()->isSelected(index);
}

// Waits for the editor to open and not just for the click. A test that expects the edit to be
// refused clicks the button itself.
bool startEditing(client::InterlockPage& page)
{
    client::EditorComponent* editor = editorOf(page);
    return editor && click(editor->findChild<QPushButton*>(QStringLiteral("editButton")))
        && QTest::qWaitFor([editor] { return editor->isEditorOpen(); }, Patience);
}

// Returns once the editor has closed. The store and the reloaded tab may follow later, so callers
// go on to wait for those.
bool saveEditing(client::InterlockPage& page)
{
    client::EditorComponent* editor = editorOf(page);
    return editor && click(editor->findChild<QPushButton*>(QStringLiteral("saveButton")))
        && QTest::qWaitFor([editor] { return !editor->isEditorOpen(); }, Patience);
}

// The box is found through its row's label, so the position in the list does not matter. A door
// the dialog does not list gives null, and click() turns that into a failure.
QCheckBox* doorBox(QDialog& dialog, const QString& door)
{
    for (auto* row : dialog.findChildren<client::InterlockDoorsWidget*>()) {
        if (row->findChild<QLabel*>(QStringLiteral("doorLabel"))->text() == door)
            return row->findChild<QCheckBox*>(QStringLiteral("doorCheckBox"));
    }
    return nullptr;
}

// Keeps the dialog's order and adds "+" to a checked door: the list "H2+", "H1" means that H2
// comes first and is checked.
QStringList listedDoors(QDialog& dialog)
{
    QStringList doors;
    for (auto* label : dialog.findChildren<QLabel*>(QStringLiteral("doorLabel")))
        doors << label->text() + (label->parentWidget()->findChild<QCheckBox*>()->isChecked() ? "+" : "");
    return doors;
}

QAbstractButton* okOf(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

// Opens a session of its own for the operator, beside the one the main window uses, so a test can
// act as a second workstation.
common::CallerContext contextOfOperator(const QString& name)
{
    return fixtures::ScreenFixture::openSession(name)->getCallerContext();
}

// A write lock on one controller. The same map serves acquiring and releasing, so both name
// exactly the same resource.
QMap<common::LockableResource, common::ResourceLockType> controllerLock(int acuId)
{
    return {{{common::LockableResource::EntityKind, db::EntityType::ACU, acuId}, common::ResourceLockType::Write}};
}

} // namespace

// Qt Test runs the slots in the order of declaration, and the page tests build on one shared
// store. "Lobby pair" is made by the second test and disabled by the seventh, and "Annex pair"
// comes from the sixth. Moving, skipping or running one of them alone changes what the later ones
// find. The dialog tests use HallFixture and do not depend on these areas.
class tst_InterlockPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensFromTheMenuWithTheControllersAndTheirDoors();
    void anAreaIsSavedUnderTheViewsLock();
    void disableAllAndEnableAllFollowTheAreas();
    void aFailedBulkActionIsTold();
    void aReaderSeesItReadOnlyAndIsRefused();
    void anotherOperatorsLockIsNamedAndHisSaveReloadsTheTab();
    void aChangeToldDuringAnEditWaitsForItsEnd();
    void oneFreeDoorIsTooFewAndARevertedDeleteComesBack();

    void dialogListsEachReachableFreeDoorOnce();
    void dialogRules_data();
    void dialogRules();
    void dialogKeepsTheDoorsItCannotList();
    void cancelLeavesTheStoreAsItWas();
    // Last: it adds a controller of its own.
    void nothingIsPressedWhileTheSaveReloads();

private:
    // Null when the page does not open or its views do not appear in time. The caller checks this
    // before using the helpers, which dereference the page.
    client::InterlockPage* openPage(const QString& operatorName);
    // "name: door, door [disabled] @controller" for every stored area.
    QStringList storedAreas();
    // Gives 0 when no stored entity has the name, so 0 never stands for a found one in these
    // tests.
    int idOf(db::EntityType type, const QString& name);
    std::shared_ptr<DataSet> areaSet(const QString& name, int acuId, const QStringList& doors);

    // Declared before program, which is constructed from it: members are initialised in this order
    // and destroyed in the reverse one.
    fixtures::ScreenFixture screens{{{interlockKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Read when a box asks, not when the handler is made, so a test can switch from No to Yes
    // between two clicks.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // The case's answer where Yes is offered.
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request& request) {
        // A box without a Yes button is a notice and gets Ok, so it cannot stop a test whatever
        // answer is set.
        return request.buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
    }};
};

void tst_InterlockPage::initTestCase()
{
    program.start();
    // Without a started backend there is no store to fill, so the rest is left out.
    if (!screens.isStarted())
        return;
    screens.addOperator(Reader, {{interlockKey(), int(db::AdminPrivilegeAccessLevel::ReadAccess)}});
    screens.addOperator(Rival, {{interlockKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});

    // Gate: door A through two readers, B and C through one each; Annex: D and E.
    fixtures::storeControllerWithDoors(screens.store(), QStringLiteral("Gate"),
                                       {{"Gate door A", 2}, {"Gate door B", 1}, {"Gate door C", 1}});
    // Two doors are just enough for one area here, and the later "Annex pair" takes both.
    fixtures::storeControllerWithDoors(screens.store(), QStringLiteral("Annex"),
                                       {{"Annex door D", 1}, {"Annex door E", 1}});
}

void tst_InterlockPage::cleanupTestCase()
{
    program.stop();
}

void tst_InterlockPage::init()
{
    // Tests count the boxes and read the first or last one, so those of the test before must not
    // remain.
    questions.asked.clear();
    answer = QMessageBox::Yes;
}

void tst_InterlockPage::cleanup()
{
    // Qt Test also runs this after a failed test, so the next one opens its own window and log-in.
    program.closeMainWindow();
}

int tst_InterlockPage::idOf(db::EntityType type, const QString& name)
{
    for (const auto& entity : screens.storedEntities(type)) {
        // Handles controllers, doors and areas: each type other than the first two is cast to an
        // area, so another type must not be passed without a branch of its own.
        const QString entityName = type == db::EntityType::ACU ? std::static_pointer_cast<db::ACU>(entity)->getName()
            : type == db::EntityType::Door                     ? std::static_pointer_cast<db::Door>(entity)->getName()
                                           : std::static_pointer_cast<db::InterlockConfig>(entity)->getName();
        if (entityName == name)
            return entity->getId();
    }
    return 0;
}

// Reads the backend's store and not the page, so it shows what was really saved. A typical text is
// "Lobby pair: Gate door A, Gate door B [disabled] @Gate".
QStringList tst_InterlockPage::storedAreas()
{
    QMap<int, QString> doors;
    for (const auto& door : screens.stored<db::Door>())
        doors[door->getId()] = door->getName();
    QMap<int, QString> acus;
    for (const auto& acu : screens.stored<db::ACU>())
        acus[acu->getId()] = acu->getName();
    const auto areas = screens.stored<db::InterlockConfig>();
    QList<int> ids;
    for (const auto& area : areas)
        ids << area->getId();
    // Both queries start from the area ids, although the controller is the first side of its link
    // record. The handle tells which relation is followed.
    const auto doorLinks = screens.storedRelated(db::HandleType::InterlockConfigDoorsRelation_DoorsHandle, ids);
    const auto acuLinks = screens.storedRelated(db::HandleType::ACUInterlockConfigRelation_AcuHandle, ids);
    QStringList texts;
    for (const auto& area : areas) {
        QStringList names;
        for (const int door : doorLinks.value(area->getId()))
            names << doors.value(door);
        // Doors are sorted within an area and the areas among themselves at the end, so the texts
        // do not depend on the order in which the store returns them.
        names.sort();
        QStringList owners;
        for (const int acu : acuLinks.value(area->getId()))
            owners << acus.value(acu);
        // All four values go into a single arg call, which fills the places in one pass: a percent
        // sign in an area's name is not taken for another place. A second controller would show
        // after a comma.
        texts << QStringLiteral("%1: %2%3 @%4")
                     .arg(area->getName(), names.join(QStringLiteral(", ")),
                          area->getIsDisabled() ? QStringLiteral(" [disabled]") : QString(), owners.join(','));
    }
    texts.sort();
    return texts;
}

// An area of stored doors, as another workstation would send it.
std::shared_ptr<DataSet> tst_InterlockPage::areaSet(const QString& name, int acuId, const QStringList& doors)
{
    // With two doors the set holds one created area, two area-to-door records and one
    // controller-to-area record. The keys are a tag plus a type name, as in the set the client
    // sends.
    auto set = std::make_shared<DataSet>();
    auto area = std::static_pointer_cast<db::InterlockConfig>(screens.store().create(db::EntityType::InterlockConfig));
    area->setName(name);
    set->addEntities({area}, DataSet::createdTag + db::InterlockConfig::typeName);
    // The link uses the id that the store's create gave the area, before the area is saved. A door
    // name that is not stored would put 0 into the record.
    for (const QString& door : doors)
        set->addRelations({RelationWithKeys(std::make_shared<db::InterlockConfigDoorsRelation>(), area->getId(),
                                            idOf(db::EntityType::Door, door))},
                          DataSet::createdTag + db::InterlockConfigDoorsRelation::typeName);
    // Here the controller is the first key and the area the second, the other way round than in
    // the door link.
    set->addRelations({RelationWithKeys(std::make_shared<db::ACUInterlockConfigRelation>(), acuId, area->getId())},
                      DataSet::createdTag + db::ACUInterlockConfigRelation::typeName);
    return set;
}

client::InterlockPage* tst_InterlockPage::openPage(const QString& operatorName)
{
    auto* page = program.openLoadedPage<client::InterlockPage>(operatorName, QStringLiteral("Access control"),
                                                               QStringLiteral("Interlock"));
    // The page can be loaded while its details are not built yet. Tests dereference the details
    // view's parts without a check, so both must exist before the page is handed out.
    if (!page || !QTest::qWaitFor([page] { return viewOf(*page) && areasOf(*page); }, Patience))
        return nullptr;
    return page;
}

void tst_InterlockPage::opensFromTheMenuWithTheControllersAndTheirDoors()
{
    client::InterlockPage* page = openPage(Editor);
    QVERIFY(page);
    QAbstractItemView* masters = mastersOf(*page);
    // Gate was stored first, but the page lists the controllers by name.
    QCOMPARE(rowTexts(masters->model()), (QStringList{"Annex", "Gate"}));
    // Door A, reached twice, is listed once under its controller.
    QCOMPARE(rowTexts(masters->model(), rowOf(masters->model(), "Gate")),
             (QStringList{"Gate door A", "Gate door B", "Gate door C"}));
    // The first controller is shown; a door row selects its controller instead.
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("areasHeader"))->text(),
             QStringLiteral("Interlock areas - Annex"));
    // A door is a child row, so it is looked up under Gate's index and not at the top level.
    const QModelIndex doorB = rowOf(masters->model(), "Gate door B", rowOf(masters->model(), "Gate"));
    QVERIFY(doorB.isValid());
    // A child of a collapsed row has no place on the screen to click.
    static_cast<QTreeView*>(masters)->expandAll();
    fixtures::clickRow(masters, doorB);
    QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("areasHeader"))->text(),
                 QStringLiteral("Interlock areas - Gate"));
    QVERIFY(masters->selectionModel()->isSelected(rowOf(masters->model(), "Gate")));

    auto* tab = page->findChild<client::InterlockControllersTab*>();
    // qt_metacast answers null unless the class declares the interface under this name, so these
    // two lines check that the tab can be found by either interface.
    QVERIFY(tab->qt_metacast("common::IInterlockControllersTab"));
    QVERIFY(tab->qt_metacast("common::IAdvancedControllersTabBase"));
    QVERIFY(!tab->hasConfig(false));
    QToolButton* toggle = page->getToolButton(ToggleAll);
    QVERIFY(toggle);
    QCOMPARE(toggle->text(), QStringLiteral("enable all"));
    // With no area at all there is nothing to enable or disable: the button rests on "enable all",
    // switched off, and its tip gives the reason.
    QVERIFY(!toggle->isEnabled());
    QCOMPARE(toggle->toolTip(), QStringLiteral("Tab has no config."));
    // A wrong resource path raises no error, the icon just stays empty. A pixmap that is not null
    // proves that the file was found.
    for (const QString& icon :
         QStringList{":/images/common-icons/blue-interlock.png", ":/images/common-icons/grey-interlock.png"})
        QVERIFY2(!QIcon(icon).pixmap(24, 24).isNull(), qPrintable(icon));
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("interlock"));
}

void tst_InterlockPage::anAreaIsSavedUnderTheViewsLock()
{
    client::InterlockPage* page = openPage(Editor);
    QVERIFY(page);
    QAbstractItemView* masters = mastersOf(*page);
    QVERIFY(selectRow(masters, rowOf(masters->model(), "Gate")));
    QVERIFY(startEditing(*page));
    // The view holds the controller: another operator cannot take it.
    const int gate = idOf(db::EntityType::ACU, QStringLiteral("Gate"));
    // A separate session is needed: the page's own operator already holds the lock, so asking in
    // that name would not show that others are kept out.
    const auto rival = contextOfOperator(Rival);
    const auto locks = facade<common::IResourceLockService>();
    QVERIFY(!resultOf(locks->acquireLocks(controllerLock(gate), rival)));
    // The bulk action would change areas that are being edited, so it is off during the edit. The
    // list of controllers is off too, which keeps the edit on Gate.
    QVERIFY(!page->getToolButton(ToggleAll)->isEnabled());
    QCOMPARE(page->getToolButton(ToggleAll)->toolTip(), QStringLiteral("Tab is under editing."));
    QVERIFY(!masters->isEnabled());

    ::inNextDialog<client::InterlockAreaDialog>(
        [](client::InterlockAreaDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
            // Gate has no area yet, hence 1. The Hall store in the dialog tests has two areas, and
            // there the proposal ends in 3.
            QCOMPARE(name->text(), QStringLiteral("Gate - Interlock 1"));
            // The proposed name is selected first so that the typed text replaces it instead of
            // being added to it.
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Lobby pair"));
            QVERIFY(click(doorBox(dialog, "Gate door A")));
            QVERIFY(click(doorBox(dialog, "Gate door B")));
            takeScreenPicture(&dialog, QStringLiteral("interlock-area-dialog"));
            QVERIFY(click(okOf(dialog)));
        },
        // A click before the dialog has loaded and taken its locks is lost.
        [](client::InterlockAreaDialog& dialog) { return dialog.isInitialized() && okOf(dialog)->isEnabled(); });
    // The handler for the dialog is set up before this click, so it is already waiting when the
    // dialog opens.
    QVERIFY(click(detailButton(*page, AddId)));
    // The tree shows the area before anything is saved: OK in the dialog changes the working data,
    // and the store follows with saveEditing.
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(areasOf(*page)->model()), QStringList{"Lobby pair"}, Patience);
    // The new area is the selected one.
    QVERIFY(areasOf(*page)->selectionModel()->isSelected(rowOf(areasOf(*page)->model(), "Lobby pair")));
    QVERIFY(saveEditing(*page));
    QTRY_COMPARE_WITH_TIMEOUT(storedAreas(), QStringList{"Lobby pair: Gate door A, Gate door B @Gate"}, Patience);
    // The lock may be given back a moment after the data is stored, so the rival asks repeatedly
    // until he gets it.
    QVERIFY(QTest::qWaitFor([&] { return resultOf(locks->acquireLocks(controllerLock(gate), rival)); }, Patience));
    // The rival's lock is released again, since the later tests edit Gate themselves.
    QCOMPARE(failureOf(locks->releaseLocks(controllerLock(gate), rival)), QString());
    // The reload shows the same controller again, its row marked active.
    QTRY_COMPARE(page->findChild<QLabel*>(QStringLiteral("areasHeader"))->text(),
                 QStringLiteral("Interlock areas - Gate"));
    auto* tab = page->findChild<client::InterlockControllersTab*>();
    // The area was saved enabled, so the tab now counts an active one. The toggle's "disable all"
    // in the next test rests on this.
    QTRY_VERIFY(tab->hasActiveConfig());
}

void tst_InterlockPage::disableAllAndEnableAllFollowTheAreas()
{
    // The state left by the test before is checked first, so a missing area is reported here and
    // not as a wrong button text further down.
    const QStringList enabled = storedAreas();
    QCOMPARE(enabled, QStringList{"Lobby pair: Gate door A, Gate door B @Gate"});
    client::InterlockPage* page = openPage(Editor);
    QVERIFY(page);
    QToolButton* toggle = page->getToolButton(ToggleAll);
    QTRY_COMPARE(toggle->text(), QStringLiteral("disable all"));
    // A mark goes to the doors of an area and to their controller. Door C is in no area and Annex
    // has none, so these rows stay bare.
    QCOMPARE(marks(*page),
             (QStringList{"Annex=", "Annex door D=", "Annex door E=", "Gate=blue", "Gate door A=blue",
                          "Gate door B=blue", "Gate door C="}));

    answer = QMessageBox::No;
    QVERIFY(click(toggle));
    // Compared without waiting: the question must have been asked by the time the click returns.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().text, QStringLiteral("Do you really want to disable every interlock area?"));
    // A refusal leaves no event to wait for, so a call sent by mistake gets a short time to reach
    // the store before the comparison.
    QTest::qWait(100);
    QCOMPARE(storedAreas(), enabled);

    answer = QMessageBox::Yes;
    QVERIFY(click(toggle));
    QTRY_COMPARE_WITH_TIMEOUT(storedAreas(), QStringList{"Lobby pair: Gate door A, Gate door B [disabled] @Gate"},
                              Patience);
    QTRY_COMPARE_WITH_TIMEOUT(toggle->text(), QStringLiteral("enable all"), Patience);
    auto* tab = page->findChild<client::InterlockControllersTab*>();
    // A disabled area answers to false and not to true, and it does not count as active either.
    // With no area at all, hasConfig(false) is false too, as the first test shows.
    QVERIFY(tab->hasConfig(false));
    QVERIFY(!tab->hasConfig(true));
    QVERIFY(!tab->hasActiveConfig());
    QCOMPARE(marks(*page),
             (QStringList{"Annex=", "Annex door D=", "Annex door E=", "Gate=grey", "Gate door A=grey",
                          "Gate door B=grey", "Gate door C="}));
    // The second click brings the areas back to the state at the start, which the following tests
    // expect.
    QVERIFY(click(toggle));
    QTRY_COMPARE_WITH_TIMEOUT(storedAreas(), enabled, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(toggle->text(), QStringLiteral("disable all"), Patience);
}

// The operator's log-in ends behind the page: the refused call is told, and nothing changes.
void tst_InterlockPage::aFailedBulkActionIsTold()
{
    const QStringList before = storedAreas();
    client::InterlockPage* page = openPage(Editor);
    QVERIFY(page);
    QToolButton* toggle = page->getToolButton(ToggleAll);
    QTRY_COMPARE(toggle->text(), QStringLiteral("disable all"));
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    // Ends the session the page itself is using, so its next call is made with a context the
    // backend no longer accepts.
    QCOMPARE(failureOf(facade<common::IAuthenticationService>()->logout(auth->getCallerContext())), QString());
    QVERIFY(click(toggle));
    // Two boxes are awaited: the question, answered Yes, and then the notice of the failed call.
    // Waiting for one would already end at the question.
    QTRY_VERIFY_WITH_TIMEOUT(questions.asked.size() >= 2, Patience);
    QCOMPARE(questions.asked.first().text, QStringLiteral("Do you really want to disable every interlock area?"));
    QCOMPARE(questions.asked.last().title, QStringLiteral("Error during saving"));
    QCOMPARE(storedAreas(), before);
}

void tst_InterlockPage::aReaderSeesItReadOnlyAndIsRefused()
{
    const QStringList before = storedAreas();
    client::InterlockPage* page = openPage(Reader);
    QVERIFY(page);
    // For a reader the buttons do not exist at all, which differs from being disabled: both
    // lookups give null, and the editor bar is hidden.
    QVERIFY(!page->getToolButton(ToggleAll));
    QVERIFY(!editorOf(*page)->isVisible());
    QVERIFY(!detailButton(*page, AddId));
    QAbstractItemView* masters = mastersOf(*page);
    QVERIFY(selectRow(masters, rowOf(masters->model(), "Gate")));
    QTRY_COMPARE(rowTexts(areasOf(*page)->model()), QStringList{"Lobby pair"});

    // What the view would send, sent anyway, is refused and changes nothing.
    const auto service = facade<common::IAdvancedControlAPIService>();
    // The context of the logged-in reader, so the calls below carry just the rights the page has.
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    const int gate = idOf(db::EntityType::ACU, QStringLiteral("Gate"));
    QCOMPARE(failureOf(service->saveDataForInterlockPage(areaSet("Side pair", gate, {"Gate door C", "Gate door B"}),
                                                         auth->getCallerContext())),
             QStringLiteral("-1: Access denied"));
    // This call would touch the existing area rather than add one, so each kind of write is
    // refused on its own, and the comparison after it covers both.
    QCOMPARE(failureOf(service->activateAllInterlockConfigs(false, auth->getCallerContext())),
             QStringLiteral("-1: Access denied"));
    QCOMPARE(storedAreas(), before);
}

void tst_InterlockPage::anotherOperatorsLockIsNamedAndHisSaveReloadsTheTab()
{
    const int gate = idOf(db::EntityType::ACU, QStringLiteral("Gate"));
    const int annex = idOf(db::EntityType::ACU, QStringLiteral("Annex"));
    const auto rival = contextOfOperator(Rival);
    const auto locks = facade<common::IResourceLockService>();
    // The rival takes Gate before the page opens, so the page's own attempt is the one that fails.
    QVERIFY(resultOf(locks->acquireLocks(controllerLock(gate), rival)));
    // A failed QVERIFY leaves the function at once. The guard still gives the lock back, otherwise
    // the tests after this one could not edit Gate.
    const auto release = qScopeGuard([&] { locks->releaseLocks(controllerLock(gate), rival)->runUnmanaged(); });

    client::InterlockPage* page = openPage(Editor);
    QVERIFY(page);
    QAbstractItemView* masters = mastersOf(*page);
    QVERIFY(selectRow(masters, rowOf(masters->model(), "Gate")));
    client::EditorComponent* editor = editorOf(*page);
    // startEditing would wait for an editor that must not open here, so the button is clicked
    // directly.
    QVERIFY(click(editor->findChild<QPushButton*>(QStringLiteral("editButton"))));
    // The holder's name may appear in a message box or in the editor's status text, and either one
    // is accepted.
    const auto named = [&] {
        for (const auto& question : questions.asked) {
            if (question.text.contains(Rival))
                return true;
        }
        return editor->getStatusText().contains(Rival);
    };
    QVERIFY(QTest::qWaitFor(named, Patience));
    QVERIFY(!editor->isEditorOpen());

    // The rival's save of another area shows up on this operator's tab.
    QCOMPARE(failureOf(facade<common::IAdvancedControlAPIService>()->saveDataForInterlockPage(
                 areaSet("Annex pair", annex, {"Annex door D", "Annex door E"}), rival)),
             QString());
    // The page was loaded before the rival's save, so "Annex pair" can show up only through a
    // reload that the save set off.
    QVERIFY(selectRow(masters, rowOf(masters->model(), "Annex")));
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(areasOf(*page)->model()), QStringList{"Annex pair"}, Patience);
}

void tst_InterlockPage::aChangeToldDuringAnEditWaitsForItsEnd()
{
    client::InterlockPage* page = openPage(Editor);
    QVERIFY(page);
    QAbstractItemView* masters = mastersOf(*page);
    QVERIFY(selectRow(masters, rowOf(masters->model(), "Gate")));
    QVERIFY(startEditing(*page));
    QTreeView* areas = areasOf(*page);
    // The areas of the selected controller may fill in after the editor opens, and rowOf must find
    // one before its index is used.
    QTRY_VERIFY(rowOf(areas->model(), "Lobby pair").isValid());
    // A click on a door row selects its area.
    const QModelIndex area = rowOf(areas->model(), "Lobby pair");
    // The first door under the area. The button used next works on the area, so the selection must
    // have moved from the door to it.
    const QModelIndex door = areas->model()->index(0, 0, area);
    fixtures::clickRow(areas, door);
    QTRY_VERIFY(areas->selectionModel()->isSelected(rowOf(areas->model(), "Lobby pair")));
    QVERIFY2(click(detailButton(*page, DisableId)), qPrintable(detailButton(*page, DisableId)->toolTip()));
    // The button's text changes to the opposite action. This marks a change that is not saved yet
    // and that a reload would throw away.
    QTRY_COMPARE(detailButton(*page, DisableId)->text(), QStringLiteral("enable"));

    // Another workstation renames the Annex area meanwhile.
    const int annexArea = idOf(db::EntityType::InterlockConfig, QStringLiteral("Annex pair"));
    // The area is read from the store and renamed there with the rival's context, so the page
    // learns of it only by being told.
    auto renamed = std::static_pointer_cast<db::InterlockConfig>(
        screens.store().getById(db::EntityType::InterlockConfig, annexArea, common::EntityQueryMethod::Current));
    QVERIFY(renamed);
    renamed->setName(QStringLiteral("Annex doors"));
    auto set = std::make_shared<DataSet>();
    // It goes in as an updated entity, without link records: the area's doors and controller stay
    // as stored, as the texts below confirm.
    set->addEntities({renamed}, DataSet::updatedTag + db::InterlockConfig::typeName);
    QCOMPARE(failureOf(
                 facade<common::IAdvancedControlAPIService>()->saveDataForInterlockPage(set, contextOfOperator(Rival))),
             QString());
    // Gives the notice time to arrive. The editor must still be open afterwards, with the unsaved
    // change in place.
    QTest::qWait(500);
    QVERIFY(editorOf(*page)->isEditorOpen());
    QCOMPARE(detailButton(*page, DisableId)->text(), QStringLiteral("enable"));

    QVERIFY(saveEditing(*page));
    // Both operators' changes are stored: saving Gate's area does not undo the rival's new name
    // for Annex.
    QTRY_COMPARE_WITH_TIMEOUT(storedAreas(),
                              (QStringList{"Annex doors: Annex door D, Annex door E @Annex",
                                           "Lobby pair: Gate door A, Gate door B [disabled] @Gate"}),
                              Patience);
    // The reloads after the save may still select Gate again: Annex is chosen until it stays.
    QVERIFY(QTest::qWaitFor(
        [&] {
            selectRow(masters, rowOf(masters->model(), "Annex"));
            return rowTexts(areas->model()) == QStringList{"Annex doors"};
        },
        Patience));
}

void tst_InterlockPage::oneFreeDoorIsTooFewAndARevertedDeleteComesBack()
{
    const QStringList before = storedAreas();
    client::InterlockPage* page = openPage(Editor);
    QVERIFY(page);
    QAbstractItemView* masters = mastersOf(*page);
    QVERIFY(selectRow(masters, rowOf(masters->model(), "Gate")));
    QVERIFY(startEditing(*page));
    // Doors A and B are in the area: C alone is free.
    QVERIFY(click(detailButton(*page, AddId)));
    // Gate has three doors and two are taken, which leaves one, while an area needs two. The
    // refusal comes as a box before any dialog opens.
    QTRY_VERIFY(!questions.asked.isEmpty());
    QCOMPARE(questions.asked.last().title, QStringLiteral("Interlock configuration"));
    QCOMPARE(questions.asked.last().text,
             QStringLiteral("There are not enough free doors to create a new configuration."));
    // An empty registry shows that the area dialog was not even requested.
    QVERIFY(client::UIFactory::openedDialogs.isEmpty());

    QTreeView* areas = areasOf(*page);
    // Disabled by the test before.
    const QString lobby = QStringLiteral("Lobby pair [temporarily disabled]");
    // The tree adds its own wording to a disabled area's name, so the row is searched by the full
    // shown text.
    QVERIFY(selectRow(areas, rowOf(areas->model(), lobby)));
    QVERIFY(click(detailButton(*page, DeleteId)));
    // Checked without waiting: the delete takes the row out of the tree at once, while the store
    // keeps the area.
    QCOMPARE(rowTexts(areas->model()), QStringList());
    client::EditorComponent* editor = editorOf(*page);
    QVERIFY(click(editor->findChild<QPushButton*>(QStringLiteral("revertButton"))));
    // Reverting brings the area back still disabled, and the editor closes with Gate still shown.
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(areas->model()), QStringList{lobby}, Patience);
    QVERIFY(!editor->isEditorOpen());
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("areasHeader"))->text(), QStringLiteral("Interlock areas - Gate"));
    QCOMPARE(storedAreas(), before);
}

namespace {

// A working store of its own: controller Hall with readers 1 to 4 (door H1
// through readers 1 and 3, H2, H3), door H4 in the edited area and reached by
// no reader of Hall, and an area Other holding H3.
struct HallFixture
{
    // A working manager over a second one, as the dialog's changes are to be told from the stored
    // state.
    std::shared_ptr<client::EntityManager> manager =
        std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    std::shared_ptr<db::ACU> hall;
    QMap<QString, std::shared_ptr<db::Door>> doors;
    std::shared_ptr<db::InterlockConfig> edited;

    // The ids are chosen by the caller so that the tests can rely on them, and the cleared dirty
    // flag makes the entity look stored instead of changed.
    template <typename T>
    std::shared_ptr<T> make(db::EntityType type, int id)
    {
        auto entity = std::make_shared<T>(true, manager, id);
        entity->clearDirty();
        manager->add(int(type), entity);
        return entity;
    }

    HallFixture()
    {
        // As a screen's working store is.
        manager->setAsOwnerOfEntities(true);
        hall = make<db::ACU>(db::EntityType::ACU, 1);
        hall->setName(QStringLiteral("Hall"));
        // Doors H1 to H4 get the ids 11 to 14 and are kept by name, so the tests need not know the
        // numbers.
        for (const int id : {1, 2, 3, 4}) {
            auto door = make<db::Door>(db::EntityType::Door, 10 + id);
            door->setName(QStringLiteral("H%1").arg(id));
            doors.insert(door->getName(), door);
        }
        // Reader ids put H2 first although H1 has the lower door id.
        const QList<QPair<int, QString>> readers{{21, "H2"}, {22, "H1"}, {23, "H3"}, {24, "H1"}};
        // Two entries lead to H1, at readers 22 and 24, and H2 comes at reader 21. A list built
        // along the readers thus starts with H2 and must drop the second H1.
        for (const auto& [id, door] : readers) {
            auto reader = make<db::Reader>(db::EntityType::Reader, id);
            manager->linkRelation(db::ReaderACURelation::AcuHandle, reader, hall,
                                  std::make_shared<db::ReaderACURelation>());
            manager->linkRelation(db::DoorReaderRelation::ReadersHandle, doors.value(door), reader,
                                  std::make_shared<db::DoorReaderRelation>());
        }
        edited = make<db::InterlockConfig>(db::EntityType::InterlockConfig, 31);
        edited->setName(QStringLiteral("Edited"));
        auto other = make<db::InterlockConfig>(db::EntityType::InterlockConfig, 32);
        other->setName(QStringLiteral("Other"));
        // Both areas belong to Hall, which is why a new one is proposed as number 3.
        for (const auto& area : {edited, other})
            manager->linkRelation(db::ACUInterlockConfigRelation::AcuHandle, area, hall,
                                  std::make_shared<db::ACUInterlockConfigRelation>());
        manager->linkRelation(db::InterlockConfigDoorsRelation::DoorsHandle, edited, doors.value("H2"),
                              std::make_shared<db::InterlockConfigDoorsRelation>());
        manager->linkRelation(db::InterlockConfigDoorsRelation::DoorsHandle, edited, doors.value("H4"),
                              std::make_shared<db::InterlockConfigDoorsRelation>());
        manager->linkRelation(db::InterlockConfigDoorsRelation::DoorsHandle, other, doors.value("H3"),
                              std::make_shared<db::InterlockConfigDoorsRelation>());
        // Taken once all links are in, so they count as stored. What a test does later is the
        // change.
        manager->snapshotRelations();
    }

    // A profile with one timeline of the operation, assigned to the door.
    void assign(const QString& door, db::DoorTimelineOperation operation, const QDateTime& from, const QDateTime& to)
    {
        // The counter is static and runs on across fixtures and calls. Each call takes three ids,
        // 101 to 103 on the first, so two profiles in one store never share an id.
        static int next = 100;
        auto profile = make<db::DoorProfile>(db::EntityType::DoorProfile, ++next);
        auto group = make<db::TimelineGroup>(db::EntityType::TimelineGroup, ++next);
        auto timeline = make<db::DoorTimeline>(db::EntityType::DoorTimeline, ++next);
        timeline->setOperation(operation);
        manager->linkRelation(db::DoorProfileDoorTimelineRelation::TimelineGroupsHandle, profile, group,
                              std::make_shared<db::DoorProfileDoorTimelineRelation>());
        manager->linkRelation(db::TimelineGroupTimelinesRelation::TimelinesHandle, group, timeline,
                              std::make_shared<db::TimelineGroupTimelinesRelation>());
        // The period sits on the link between profile and door, not on the timeline. A null end
        // date makes it open-ended.
        manager->linkRelation(db::DoorProfileDoorRelation::DoorsHandle, profile, doors.value(door),
                              std::make_shared<db::DoorProfileDoorRelation>(from, to));
    }

    // Passing null asks for a new area; otherwise the given one is edited in place in this
    // fixture's manager. The caller owns the dialog and must check for null, which stands for a
    // wrong type or a load that did not finish.
    std::unique_ptr<client::InterlockAreaDialog> open(std::shared_ptr<db::InterlockConfig> area)
    {
        auto* made = fixtures::ScreenFixture::dialog<common::IInterlockAreaDialog>(
            common::IInterlockAreaDialog::Arguments(manager, hall, std::move(area)));
        std::unique_ptr<client::InterlockAreaDialog> dialog(dynamic_cast<client::InterlockAreaDialog*>(made));
        if (!dialog)
            return nullptr;
        dialog->initialize();
        dialog->show();
        // The door list is read right after opening, so the dialog is handed out only when it has
        // loaded.
        if (!QTest::qWaitFor([&] { return dialog->isInitialized(); }, Patience))
            return nullptr;
        return dialog;
    }
};

} // namespace

void tst_InterlockPage::dialogListsEachReachableFreeDoorOnce()
{
    QVERIFY(program.openMainWindow(Editor));
    HallFixture hall;
    auto edit = hall.open(hall.edited);
    QVERIFY(edit);
    // H1 once, at its first reader; H3 is in another area; H4 is reached by no reader.
    QCOMPARE(listedDoors(*edit), (QStringList{"H2+", "H1"}));
    // Closed without OK, so the second dialog starts from the same areas.
    edit->reject();

    auto fresh = hall.open(nullptr);
    QVERIFY(fresh);
    QCOMPARE(fresh->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("Hall - Interlock 3"));
    // For a new area H2 is taken as well, by Edited. H3 is held by Other and H4 has no reader, so
    // H1 alone remains.
    QCOMPARE(listedDoors(*fresh), (QStringList{"H1"}));
}

void tst_InterlockPage::dialogRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("checkH1");
    QTest::addColumn<int>("profile"); // 0 none, 1 open-ended, 2 ended yesterday, 3 from next week, 4 manager open
    QTest::addColumn<QString>("message");
    const QString length = QStringLiteral("Name's length must be between 3 and 50 characters.");
    const QString keptOpen =
        QStringLiteral("Interlocks cannot contain a door that uses a profile which keeps it open.");
    // This row breaks two rules, with an empty name and a single checked door. The message shows
    // that the name is looked at first.
    QTest::newRow("empty name first") << "" << false << 0 << "Name cannot be empty.";
    // From here on the rows that test the name check H1, so the count of doors cannot be what
    // refuses them.
    QTest::newRow("two characters") << "ab" << true << 0 << length;
    QTest::newRow("three characters") << "abc" << true << 0 << "";
    // Blanks count as characters: the name is neither trimmed nor taken as empty.
    QTest::newRow("three blanks") << "   " << true << 0 << "";
    // Both limits are inclusive: 3 and 50 characters pass, 2 and 51 do not.
    QTest::newRow("fifty characters") << QString(50, 'x') << true << 0 << "";
    QTest::newRow("fifty-one characters") << QString(51, 'x') << true << 0 << length;
    // Edited holds H2 and H4, but H4 is not listed. The rule counts the checked doors of the list,
    // so H2 alone is too few.
    QTest::newRow("one door") << "Pair" << false << 0 << "At least two doors required";
    QTest::newRow("kept open") << "Pair" << true << 1 << keptOpen;
    QTest::newRow("kept open by a manager") << "Pair" << true << 4 << keptOpen;
    QTest::newRow("kept open until yesterday") << "Pair" << true << 2 << "";
    // A profile that has not begun yet is refused like a running one. Only the one that has
    // already ended lets the door in.
    QTest::newRow("kept open from next week") << "Pair" << true << 3 << keptOpen;
}

void tst_InterlockPage::dialogRules()
{
    QFETCH(QString, name);
    QFETCH(bool, checkH1);
    QFETCH(int, profile);
    QFETCH(QString, message);
    QVERIFY(program.openMainWindow(Editor));
    const QDateTime now(QDate(2026, 12, 21), QTime(10, 0));
    // The rules compare periods with the client's clock, so a fixed time keeps "yesterday" and
    // "next week" the same on whatever day the test runs.
    client::ClientClock::setSource([now] { return now; });
    // An empty source puts the normal clock back, also when a check fails halfway and leaves the
    // function.
    const auto restore = qScopeGuard([] { client::ClientClock::setSource({}); });
    HallFixture hall;
    const auto open = db::DoorTimelineOperation::Open;
    // The profiles are linked before the dialog opens, so it finds them when it loads. Value 0
    // matches no branch and leaves H1 without one.
    if (profile == 1)
        hall.assign("H1", open, now.addDays(-30), QDateTime());
    else if (profile == 2)
        hall.assign("H1", open, now.addDays(-30), now.addDays(-1));
    else if (profile == 3)
        hall.assign("H1", open, now.addDays(7), QDateTime());
    else if (profile == 4)
        hall.assign("H1", db::DoorTimelineOperation::ManagerOpen, now.addDays(-30), QDateTime());
    // A profile on an unchecked door never matters.
    hall.assign("H4", open, now.addDays(-30), QDateTime());
    auto dialog = hall.open(hall.edited);
    QVERIFY(dialog);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    field->setText(name);
    // H1 starts unchecked, so this one click checks it. H2 is checked from the start, which makes
    // two doors.
    if (checkH1)
        QVERIFY(click(doorBox(*dialog, "H1")));
    QVERIFY(click(okOf(*dialog)));
    if (message.isEmpty()) {
        // An empty message in the row means that OK must be accepted: the dialog closes and the
        // name is written to the area exactly as entered.
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(hall.edited->getName(), name);
    } else {
        // A refusal is shown by the dialog staying open, so it gets a moment in which it could
        // wrongly close.
        QTest::qWait(50);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("validationLabel"))->text(), message);
        // A refused OK must leave the area untouched, name included, and not just keep the dialog
        // open.
        QCOMPARE(hall.edited->getName(), QStringLiteral("Edited"));
        dialog->reject();
    }
}

void tst_InterlockPage::dialogKeepsTheDoorsItCannotList()
{
    QVERIFY(program.openMainWindow(Editor));
    HallFixture hall;
    auto dialog = hall.open(hall.edited);
    QVERIFY(dialog);
    auto* warning = dialog->findChild<QLabel*>(QStringLiteral("unlistedDoorsLabel"));
    // H4 cannot be unchecked here because it has no row, so the dialog names it in a warning.
    QVERIFY(warning->isVisible());
    QVERIFY2(warning->text().contains(QStringLiteral("H4")), qPrintable(warning->text()));
    // H1 joins; H4 stays.
    QVERIFY(click(doorBox(*dialog, "H1")));
    QVERIFY(click(okOf(*dialog)));
    QTRY_VERIFY(!dialog->isVisible());
    QStringList names;
    // The doors are read from the working state, where OK has put them. H2 stays because it was
    // checked, H1 was added, and H4 was carried over although it was not listed.
    for (const auto& door : hall.edited->getDoors(common::EntityQueryMethod::Current))
        names << door->getName();
    names.sort();
    QCOMPARE(names, (QStringList{"H1", "H2", "H4"}));
    // Editing keeps the area's id: 31 is the one the fixture gave it, so no new area took its
    // place.
    QCOMPARE(dialog->getInterlockConfigId(), 31);
}

// A new area enters the working store only on OK.
void tst_InterlockPage::cancelLeavesTheStoreAsItWas()
{
    QVERIFY(program.openMainWindow(Editor));
    HallFixture hall;
    const int before = hall.manager->getAll<db::InterlockConfig>(common::EntityQueryMethod::Current).size();
    auto dialog = hall.open(nullptr);
    QVERIFY(dialog);
    // Compared while the dialog is still open: opening it for a new area adds nothing yet, and
    // rejecting it must not either.
    QCOMPARE(hall.manager->getAll<db::InterlockConfig>(common::EntityQueryMethod::Current).size(), before);
    dialog->reject();
    QCOMPARE(hall.manager->getAll<db::InterlockConfig>(common::EntityQueryMethod::Current).size(), before);
    QCOMPARE(hall.edited->getName(), QStringLiteral("Edited"));
}

// The tab reloads after its save. Meanwhile the area made in the dialog
// carries its stored id and Edit takes no press, however pressed; after the
// reload the area is renamed in the dialog and saved.
void tst_InterlockPage::nothingIsPressedWhileTheSaveReloads()
{
    fixtures::storeControllerWithDoors(screens.store(), QStringLiteral("Wing"),
                                       {{"Wing door F", 1}, {"Wing door G", 1}});
    // Set up before the page opens but not holding yet, so the first load goes through as usual.
    fixtures::HeldAnswer<common::AdvancedControlAPIService_GetDataForInterlockPage> reload;
    client::InterlockPage* page = openPage(Editor);
    QVERIFY(page);
    auto* tab = page->findChild<client::InterlockControllersTab*>();
    QAbstractItemView* masters = mastersOf(*page);
    QVERIFY(selectRow(masters, rowOf(masters->model(), "Wing")));
    QVERIFY(startEditing(*page));
    // Builds the callback that fills in the dialog. The text is captured by value, as the callback
    // runs later, when the dialog is ready.
    const auto name = [](const QString& text) {
        return [text](client::InterlockAreaDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
            edit->selectAll();
            QTest::keyClicks(edit, text);
            // The doors are clicked only when the area is first made. At the later renaming they
            // are already checked, and a click would take them out.
            if (text == QLatin1String("Wing pair")) {
                QVERIFY(click(doorBox(dialog, "Wing door F")));
                QVERIFY(click(doorBox(dialog, "Wing door G")));
            }
            QVERIFY(click(okOf(dialog)));
        };
    };
    const auto ready = [](client::InterlockAreaDialog& dialog) {
        return dialog.isInitialized() && okOf(dialog)->isEnabled();
    };
    ::inNextDialog<client::InterlockAreaDialog>(name(QStringLiteral("Wing pair")), ready);
    QVERIFY(click(detailButton(*page, AddId)));
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(areasOf(*page)->model()), QStringList{"Wing pair"}, Patience);
    // The area's edit pressed and Save pressed before its dialog has loaded: the dialog never shows over the
    // tab that saves and reloads what it would edit.
    areasOf(*page)->selectionModel()->select(areasOf(*page)->model()->index(0, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Starts watching before Edit is clicked, so that even a brief showing would be noticed.
    UnwantedDialog<client::InterlockAreaDialog> areaDialog;
    QVERIFY(click(detailButton(*page, EditId)));
    // The dialog is registered as opened though it has not been shown. This proves that the click
    // took effect and that there is something to call off.
    QVERIFY(client::UIFactory::openedDialogs.contains(typeid(common::IInterlockAreaDialog)));
    // Held from here, after the page's own load and before the save, so the answer caught is the
    // one for the reload that follows the save.
    reload.hold();
    QVERIFY(saveEditing(*page));
    // The reload has been asked for and its answer is being kept back. The checks up to the
    // release all run within this gap.
    QTRY_VERIFY_WITH_TIMEOUT(reload.waiting() > 0, Patience);
    const int stored = idOf(db::EntityType::InterlockConfig, QStringLiteral("Wing pair"));
    QVERIFY(stored > 0);
    auto* areas = qobject_cast<client::core::EntityModel*>(areasOf(*page)->model());
    QVERIFY(areas);
    // No reload has reached the tab yet, so the stored id in its model must have come with the
    // save itself.
    QCOMPARE(areas->getEntity(areas->index(0, 0))->getId(), stored);

    auto* edit = editorOf(*page)->findChild<QPushButton*>(QStringLiteral("editButton"));
    QVERIFY(!fixtures::accessiblyEnabled(edit));
    // A screen reader's press goes through the accessibility interface and not through the mouse,
    // so it is tried separately: the button must not report a click, and no edit may be requested.
    QVERIFY(!fixtures::accessiblePressClicks(edit));
    QVERIFY(!editorOf(*page)->isEditRequested());
    QVERIFY(!masters->isEnabled());
    reload.release();
    // Both conditions are needed: the tab has finished its task and no further reload is waiting
    // for an answer.
    QTRY_VERIFY_WITH_TIMEOUT(!tab->getHasPendingManagedTask() && !reload.waiting(), Patience);
    QVERIFY(!editorOf(*page)->isEditorOpen());
    // The dialog requested before the save must leave the registry without ever having been shown.
    QTRY_VERIFY_WITH_TIMEOUT(!client::UIFactory::openedDialogs.contains(typeid(common::IInterlockAreaDialog)),
                             Patience);
    // The watch ends before the next dialog, which is meant to appear.
    areaDialog.stop();
    QVERIFY(!areaDialog.shown());

    // Edit works once the tab has taken the reload in; pressed again when the
    // notice of the save brings one more reload.
    client::EditorComponent* editor = editorOf(*page);
    // The condition runs again until it holds. Once an edit is requested, the first part is true
    // and the button is not pressed a second time.
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEditRequested() || (edit->isEnabled() && fixtures::accessiblePressClicks(edit)),
                             Patience);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEditorOpen(), Patience);
    areasOf(*page)->selectionModel()->select(areasOf(*page)->model()->index(0, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Behind the open dialog the tab's Save takes no screen reader's press: it would save and reload the area
    // the dialog edits.
    ::inNextDialog<client::InterlockAreaDialog>(
        [&](client::InterlockAreaDialog& dialog) {
            // These checks run inside the handler, while the dialog is really open. The editor
            // must stay open, and the dialog visible, after the attempted press.
            QVERIFY(!fixtures::accessiblePressClicks(
                editorOf(*page)->findChild<QPushButton*>(QStringLiteral("saveButton"))));
            QVERIFY(editorOf(*page)->isEditorOpen());
            QVERIFY(dialog.isVisible());
            // Reuses the callback from above with another text: it replaces the name, leaves both
            // doors checked and accepts.
            name(QStringLiteral("Wing doors"))(dialog);
        },
        ready);
    QVERIFY(click(detailButton(*page, EditId)));
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(areasOf(*page)->model()), QStringList{"Wing doors"}, Patience);
    QVERIFY(saveEditing(*page));
    // Searched with contains, because the areas of Gate and Annex from the earlier tests are in
    // the list too.
    QTRY_VERIFY_WITH_TIMEOUT(storedAreas().contains(QStringLiteral("Wing doors: Wing door F, Wing door G @Wing")),
                             Patience);
}

QTEST_MAIN(tst_InterlockPage)
#include "tst_InterlockPage.moc"
