// The anti-passback page as the operator meets it: opened from the Access
// control menu of the real main window over the in-process backend, its
// area dialog and details view driven by clicks, and judged by what the
// store holds. While the tab reloads after a save, a screen reader's press of
// Edit is refused and the saved area carries its stored id.
#include "HeldAnswer.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"
#include "ScreenReaderPress.h"
#include "StoreSeeding.h"

#include "accesscontrol/AnitPassbackAreaReaderSettings.h"
#include "accesscontrol/AntiPassbackAreaDialog.h"
#include "accesscontrol/AntiPassbackControllersTab.h"
#include "accesscontrol/AntiPassbackDetailsView.h"
#include "accesscontrol/AntiPassbackPageVexa.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "masterdetail/MasterDetailView.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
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
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserLastLocation.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using namespace ProgramHarness;
using client::AntiPassbackAreaDialog;
using client::AntiPassbackDetailsView;
using client::AntiPassbackPageVexa;
using client::ModalMessageBox;
using common::DataSet;
using db::HandleType;
using Level = db::AdminPrivilegeAccessLevel;
using Direction = db::ACUAntiPassbackAreaReadersRelationDirection;

namespace {

// Full access to the page and to resetting locations, through the clerk.
const QString& Editor = fixtures::Clerk;
// Added in initTestCase with read access to the page and no right to reset locations.
const QString Viewer = QStringLiteral("viewer");
// In milliseconds, the upper limit of a wait. The waits end as soon as their condition holds, so
// the full time is spent just on a failure.
constexpr int Patience = 10000;
// Ids in the page's own tool bar. One button serves both directions: its text changes between
// "disable all" and "enable all", so cases check the text before they press it.
constexpr int ToggleAll = client::uihelper::Deactivate;
constexpr int ResetAll = client::uihelper::ResetAndUpload2;
// Ids in the details view's bar, which is a different bar from the page's: these go through
// viewButton, the two above through the page's getToolButton.
constexpr int NewArea = 1;
constexpr int EditArea = 4;

// Gate starts with readers but neither configuration nor area, while Annex starts with both. The
// cases depend on that difference.
const QString Gate = QStringLiteral("Gate");
const QString Annex = QStringLiteral("Annex");
// A stored name that must never be read as markup.
const QString Marked = QStringLiteral("<b>Bold</b>");

// Granted to both operators, at full access through the fixture and at read access for Viewer, so
// the same page opens for both and differs in what it allows.
QString pageKey()
{
    return common::Privilege::of<common::IAntiPassbackPage>().getKey();
}

QString resetKey()
{
    return common::Privilege::to(common::SpecialPrivilege::ResetLocation).getKey();
}

// An enabled area's row text ends in the space before its missing disabled mark.
QModelIndex rowNamed(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent = {})
{
    // Looks through the direct children of the parent, not deeper, and takes the first match. No
    // match gives an invalid index, which callers must check before using it.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString().trimmed() == text)
            return index;
    }
    return {};
}

// Clicked as an operator picks a row: on the part of it in sight, since the
// offscreen window leaves a short areas list.
bool selectRow(QAbstractItemView* view, const QModelIndex& index)
{
    if (!index.isValid())
        return false;
    // The row is scrolled into view and then cut to the viewport, because a row half in sight can
    // have its centre outside. In a viewport 100 high, a row at 92 with height 20 has its centre
    // at 101, where a click is lost; the visible part, 92 to 99, has its centre at 95.
    view->scrollTo(index);
    const QRect visible = view->visualRect(index) & view->viewport()->rect();
    if (visible.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, visible.center());
    // The answer comes from the selection model, so a click that reached the view but selected
    // nothing counts as a failure.
    return view->selectionModel()->isSelected(index);
}

// Gives null when the view has no bar, as for an operator who may only read. click() takes null
// and answers false.
QToolButton* viewButton(AntiPassbackDetailsView* view, int id)
{
    auto* bar = view->findChild<client::SmartToolBar*>();
    return bar ? bar->getToolButton(id) : nullptr;
}

// Waits until the button can take the click, since Qt drops a mouse click on a disabled widget.
// True means that the click was sent, not that it had its effect, so callers wait for the effect
// themselves.
bool click(QAbstractButton* button)
{
    if (!button || !QTest::qWaitFor([button] { return button->isEnabled() && button->isVisible(); }, Patience))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// A box without text toggles only on its indicator, where an operator clicks.
void tick(QCheckBox* box)
{
    // A failed check in a helper like this marks the test as failed but returns from the helper
    // alone; the caller runs on.
    QVERIFY(box && box->isVisible() && box->isEnabled());
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    // The state is compared with the one before the click, so the helper serves for ticking and
    // unticking alike, and a click beside the indicator is noticed.
    const bool before = box->isChecked();
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    QVERIFY(box->isChecked() != before);
}

// Each reader has a row widget of its own, found by the text of its label. Null means that the
// dialog does not list the reader, which one case expects of "Annex keypad".
client::AnitPassbackAreaReaderSettings* readerRow(QDialog& dialog, const QString& reader)
{
    for (auto* row : dialog.findChildren<client::AnitPassbackAreaReaderSettings*>()) {
        auto* label = row->findChild<QLabel*>(QStringLiteral("readerLabel"));
        if (label && label->text() == reader)
            return row;
    }
    return nullptr;
}

// Replaces the whole name by key events, so the field reacts as it does to typing. Selecting all
// and pressing Delete first removes the name the dialog proposes, which the new one would
// otherwise be added to.
void typeName(QDialog& dialog, const QString& name)
{
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    QVERIFY(field);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, name);
}

// The result is null when the box has no OK button; dialogReady checks for that before it asks
// whether the button is enabled.
QPushButton* okOf(QDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

// Does not wait for anything, so it suits a press that the dialog should refuse: the validation
// text is read straight afterwards. Where the dialog should close, acceptAndWait is the one to
// use.
void pressOk(QDialog& dialog)
{
    QTest::mouseClick(okOf(dialog), Qt::LeftButton);
}

// OK, and the dialog closes; when it stays open the test fails with its message, and the dialog is closed for it.
void acceptAndWait(QDialog& dialog)
{
    pressOk(dialog);
    QTRY_VERIFY2_WITH_TIMEOUT(!dialog.isVisible(),
                              qPrintable(dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text()),
                              Patience);
}

// Answered once loaded and, when it can save, locked: a click before that is lost.
bool dialogReady(AntiPassbackAreaDialog& dialog)
{
    return dialog.isInitialized() && okOf(dialog) && okOf(dialog)->isEnabled();
}

} // namespace

// The cases share one store and run in the order declared, and later ones build on earlier ones:
// the third saves "Gate lobby", which the fifth renames to "Gate hall" and skips without. The
// reset case removes the seeded location, so the case after it stores another. Between cases the
// window is closed and the questions are cleared, but stored data stays. A new case must leave the
// store in a state that those after it can work with.
class tst_AntiPassbackPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensFromTheMenuWithStoredNamesAsText();
    void loadingShowsDefaultsWithoutWritingThem();
    void anAreaWithInAndOutReadersAndExceptionsIsSaved();
    void anUnlistedReaderStaysInTheAreaWithAWarning();
    void aChangeToldDuringAnEditWaitsForItsEnd();
    void disableAllAndEnableAllAfterYes();
    void resetAllAfterYesOnly();
    void aFailedBulkActionIsTold();
    void aReadingOperatorSeesItReadOnly();
    // Last: it adds a controller of its own.
    void nothingIsPressedWhileTheSaveReloads();

private:
    // Gives null when the page or its details view does not appear in time, so each case checks
    // the result first.
    AntiPassbackPageVexa* openPage(const QString& operatorName);
    bool showController(AntiPassbackPageVexa* page, const QString& name);
    bool startEditing(AntiPassbackDetailsView* view);
    bool saveEdit(AntiPassbackDetailsView* view);
    template <typename T>
    std::shared_ptr<T> stored(const std::function<void(T&)>& fill = {})
    {
        return fixtures::storedNew<T>(screens.store(), fill);
    }
    std::shared_ptr<db::Reader> storeReader(const std::shared_ptr<db::ACU>& acu, const QString& name,
                                            db::ReaderKind kind = db::ReaderKind::CardReader);
    std::shared_ptr<db::AntiPassbackAreaACU> storedArea(const QString& name);
    // The area's readers as "<name>:<direction>", sorted.
    QStringList storedReaders(int areaId);
    // The names the area's exception rules point to, sorted.
    QStringList storedExceptions(int areaId);
    QList<bool> storedDisabledFlags();

    // Must stand before program, which is built from it: members are constructed in the order
    // declared and destroyed in reverse.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}, {resetKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Filled by storeReader and read by storedReaders to print names for ids. A reader stored in
    // another way would appear there with an empty name.
    QMap<int, QString> readerNames;
    QMap<QString, int> acuIds;
    // Read at the moment a question is asked, so a case sets it before the click that leads to the
    // question. init() puts it back to Yes.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    // Only a Yes/No question takes the case's answer; any other is closed with OK.
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request& request) {
        // A question offering Yes and No gets the case's answer; an error box with OK alone gets
        // OK, even while the answer is set to No.
        return request.buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
    }};
};

void tst_AntiPassbackPage::initTestCase()
{
    program.start();
    // Without a started fixture nothing is seeded, as every step below needs its store.
    if (!screens.isStarted())
        return;
    // The reset right is left out and the page is granted for reading, which is what the read-only
    // case relies on when it expects both bulk tools to be absent.
    screens.addOperator(Viewer, {{pageKey(), int(Level::ReadAccess)}});
    backend::StoreEntityService& store = screens.store();

    const auto controller = [this](const QString& name) {
        auto acu = stored<db::ACU>([&name](db::ACU& a) { a.setName(name); });
        acuIds.insert(name, acu->getId());
        return acu;
    };
    // Gate gets no configuration here, so the configuration found after its first area is saved
    // must have come from that save.
    const auto gate = controller(Gate);
    storeReader(gate, QStringLiteral("Gate in"));
    storeReader(gate, QStringLiteral("Gate out"));
    storeReader(gate, QStringLiteral("Gate side"));
    const auto annex = controller(Annex);
    const auto annexIn = storeReader(annex, QStringLiteral("Annex in"));
    const auto annexOut = storeReader(annex, QStringLiteral("Annex out"));
    // The kind None sets this reader apart from the other two: the area dialog is expected not to
    // list it, and yet to keep it in the area.
    const auto annexHidden = storeReader(annex, QStringLiteral("Annex keypad"), db::ReaderKind::None);
    controller(Marked);
    // Areas show under a controller's configuration.
    auto annexConfig = stored<db::AntiPassbackConfig>([](db::AntiPassbackConfig& c) {
        c.setName(QStringLiteral("Annex APB config"));
        c.setMode(db::AntiPassbackConfigMode::Block);
        c.setHoldUpDelay(10);
    });
    store.linkRelation(HandleType::ACUAntiPassbackConfigRelation_AntiPassbackConfigHandle, annex, annexConfig, nullptr);

    // Annex's area: an unlisted reader, and a return time and prevention
    // mode that the form does not offer.
    auto area = stored<db::AntiPassbackAreaACU>([](db::AntiPassbackAreaACU& a) {
        a.setName(QStringLiteral("Annex hall"));
        a.setSoonReturningTime(0);
        a.setPreventionMode(db::AntiPassbackAreaAbstractPreventionMode::HoldUp);
    });
    store.linkRelation(HandleType::ACUAntiPassbackAreaRelation_AntiPassbackAreasHandle, annex, area,
                       std::make_shared<db::ACUAntiPassbackAreaRelation>(1));
    // Each link gets a relation object of its own, as it carries the direction. The area holds two
    // "in" readers and one "out", the hidden one among the first.
    for (const auto& [reader, direction] : {std::pair{annexIn, Direction::In}, std::pair{annexOut, Direction::Out},
                                            std::pair{annexHidden, Direction::In}})
        store.linkRelation(HandleType::ACUAntiPassbackAreaReadersRelation_ReadersHandle, area, reader,
                           std::make_shared<db::ACUAntiPassbackAreaReadersRelation>(direction));

    // The group has no members, so the exceptions list shows it as "Crew (0)", and Ann, who is in
    // no group, has a row of her own.
    stored<db::AccessGroup>([](db::AccessGroup& g) { g.setName(QStringLiteral("Crew")); });
    const auto ann = stored<db::User>([](db::User& u) { u.setDisplayName(QStringLiteral("Ann")); });
    // Gives the reset case something to delete; with no location stored, its check after Yes would
    // hold without any reset.
    auto location = stored<db::UserLastLocation>();
    store.linkRelation(HandleType::UserLastLocationRelation_LastLocationsHandle, ann, location, nullptr);
}

void tst_AntiPassbackPage::cleanupTestCase()
{
    program.stop();
}

void tst_AntiPassbackPage::init()
{
    // Cases compare the number of questions with exact values, so the count has to start from zero
    // each time.
    questions.asked.clear();
    answer = QMessageBox::Yes;
}

void tst_AntiPassbackPage::cleanup()
{
    // Qt Test calls this after a failed case too, so a case that stopped halfway does not leave
    // its window open for the next.
    program.closeMainWindow();
}

std::shared_ptr<db::Reader> tst_AntiPassbackPage::storeReader(const std::shared_ptr<db::ACU>& acu, const QString& name,
                                                              db::ReaderKind kind)
{
    auto reader = stored<db::Reader>([&](db::Reader& r) {
        r.setDerivedName(name);
        r.setKind(kind);
    });
    screens.store().linkRelation(HandleType::ReaderACURelation_ReadersHandle, acu, reader, nullptr);
    readerNames.insert(reader->getId(), name);
    return reader;
}

std::shared_ptr<db::AntiPassbackAreaACU> tst_AntiPassbackPage::storedArea(const QString& name)
{
    // Reads the store anew on each call, so it can be polled while a save is running. Null stands
    // for an area not stored, and the first match wins, so area names must stay distinct across
    // the cases.
    for (const auto& area : screens.stored<db::AntiPassbackAreaACU>()) {
        if (area->getName() == name)
            return area;
    }
    return nullptr;
}

QStringList tst_AntiPassbackPage::storedReaders(int areaId)
{
    QStringList lines;
    const auto found =
        screens.store().getRelationsOf(HandleType::ACUAntiPassbackAreaReadersRelation_ReadersHandle, {areaId},
                                       common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& [reader, relation] : found.value(areaId)) {
        const auto typed = std::static_pointer_cast<db::ACUAntiPassbackAreaReadersRelation>(relation);
        // The direction is printed as its number: 1 for in and -1 for out, as in "Gate in:1" and
        // "Gate out:-1".
        lines << QStringLiteral("%1:%2").arg(readerNames.value(reader->getId())).arg(int(typed->getDirection()));
    }
    lines.sort();
    return lines;
}

QStringList tst_AntiPassbackPage::storedExceptions(int areaId)
{
    // Groups and users have a map each, so that a group and a user with the same id cannot be
    // mixed up.
    QMap<int, QString> names;
    for (const auto& group : screens.stored<db::AccessGroup>())
        names.insert(group->getId(), group->getName());
    QMap<int, QString> users;
    for (const auto& user : screens.stored<db::User>())
        users.insert(user->getId(), user->getDisplayName());
    QStringList found;
    // The path has two steps: from the area to its rules, then from the rules to the group or the
    // user each names. The rules do not show in the result, just the names at their far ends.
    const auto rules = screens.storedRelated(HandleType::AntiPassbackAreaRulesRelation_RulesHandle, {areaId});
    const QList<int> ruleIds = rules.value(areaId);
    const auto groups = screens.storedRelated(HandleType::APBExceptionGroupRulesRelation_GroupHandle, ruleIds);
    const auto members = screens.storedRelated(HandleType::APBExceptionUserRulesRelation_UserHandle, ruleIds);
    for (const auto& ids : groups)
        for (const int id : ids)
            found << names.value(id);
    for (const auto& ids : members)
        for (const int id : ids)
            found << users.value(id);
    found.sort();
    return found;
}

QList<bool> tst_AntiPassbackPage::storedDisabledFlags()
{
    // One flag for each stored area, in the order the store returns them. contains(false)
    // therefore asks whether some area is still enabled, and comparing two whole lists relies on
    // the same order in both reads.
    QList<bool> flags;
    for (const auto& area : screens.stored<db::AntiPassbackAreaACU>())
        flags << area->getIsDisabled();
    return flags;
}

AntiPassbackPageVexa* tst_AntiPassbackPage::openPage(const QString& operatorName)
{
    auto* page = program.openLoadedPage<AntiPassbackPageVexa>(operatorName, QStringLiteral("Access control"),
                                                              QStringLiteral("Anti-passback"));
    // The wait covers the details view as well, because the cases look it up and use it without
    // another check.
    if (!page || !QTest::qWaitFor([page] { return page->findChild<AntiPassbackDetailsView*>() != nullptr; }, Patience))
        return nullptr;
    // The program's window is maximized; the test screen's 800 x 600 leaves the
    // areas no room beside the page's two hint bars.
    program.mainWindow()->widget()->resize(1280, 800);
    return page;
}

bool tst_AntiPassbackPage::showController(AntiPassbackPageVexa* page, const QString& name)
{
    auto* masters = page->findChild<client::MasterDetailView*>()->getMastersView();
    // The row is looked up at each call and not kept by the caller, so the helper can be repeated
    // while reloads change the list.
    const QModelIndex row = rowNamed(masters->model(), name);
    if (!selectRow(masters, row))
        return false;
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    // The header reads "Anti-passback settings - " and then the name, so its end is compared. No
    // controller's name may be the end of another's, or the wait could be met by the wrong one.
    return QTest::qWaitFor(
        [view, name] { return view->findChild<QLabel*>(QStringLiteral("header"))->text().endsWith(name); }, Patience);
}

bool tst_AntiPassbackPage::startEditing(AntiPassbackDetailsView* view)
{
    if (!click(view->findChild<QPushButton*>(QStringLiteral("editButton"))))
        return false;
    // The click asks for the edit, and the view may enter it a little later, so the helper returns
    // true once editing has really begun.
    return QTest::qWaitFor([view] { return view->isEditing(); }, Patience);
}

// The editor closes at once; the tab's save runs on, and the next case
// must not start while it holds the store.
bool tst_AntiPassbackPage::saveEdit(AntiPassbackDetailsView* view)
{
    client::AntiPassbackControllersTab* tab = nullptr;
    // Climbs from the view to the nearest tab around it, because the tab, not the view, runs the
    // save whose end is awaited. Without such a tab the helper fails before Save is pressed.
    for (QWidget* up = view->parentWidget(); up && !tab; up = up->parentWidget())
        tab = qobject_cast<client::AntiPassbackControllersTab*>(up);
    if (!tab || !click(view->findChild<QPushButton*>(QStringLiteral("saveButton"))))
        return false;
    return QTest::qWaitFor([view, tab] { return !view->isEditing() && !tab->getHasPendingManagedTask(); }, Patience);
}

void tst_AntiPassbackPage::opensFromTheMenuWithStoredNamesAsText()
{
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    auto* tab = page->findChild<client::AntiPassbackControllersTab*>();
    QVERIFY(tab);
    QCOMPARE(tab->getName(), QStringLiteral("Controller"));
    auto* masters = page->findChild<client::MasterDetailView*>()->getMastersView();
    // Gate, Annex and the marked name make three. The last case adds "Wing" to the same store,
    // which is why it must come after this one.
    QCOMPARE(masters->model()->rowCount(), 3);
    // Sorted by name, the first one shown: its name as it was stored.
    QCOMPARE(masters->model()->index(0, 0).data().toString(), Marked);
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    auto* header = view->findChild<QLabel*>(QStringLiteral("header"));
    QCOMPARE(header->text(), QStringLiteral("Anti-passback settings - ") + Marked);
    // A label left to detect its format would take the stored "<b>Bold</b>" for markup and show a
    // bold word without the tags.
    QCOMPARE(header->textFormat(), Qt::PlainText);
    // The controller shown first has no configuration, so the stack is on the page with the hint
    // instead of the one with the areas.
    QCOMPARE(view->findChild<QStackedWidget*>(QStringLiteral("mainStackedWidget"))->currentIndex(), 1);
    QCOMPARE(view->findChild<QLabel*>(QStringLiteral("mainPlaceholderText"))->text(),
             QStringLiteral("No anti-passback is configured on the selected controller.<br/>Click the button above to "
                            "set it up."));
    // Annex's area is on.
    QTRY_COMPARE_WITH_TIMEOUT(page->getToolButton(ToggleAll)->text(), QStringLiteral("disable all"), Patience);
    QVERIFY(page->getToolButton(ResetAll));
    for (const char* icon :
         {":/images/common-icons/blue-antipassback.png", ":/images/common-icons/grey-antipassback.png",
          ":/images/placeholders/bagcheck.png", ":/images/placeholders/bagcheck_read.png",
          ":/images/menu_icons/05_advanced_control/501.png"})
        QVERIFY2(QFile::exists(QString::fromLatin1(icon)), icon);
    QVERIFY(showController(page, Annex));
}

// Showing an area with a return time of 0 and a mode the form does not
// offer shows the defaults; the store keeps what it held until an edit.
void tst_AntiPassbackPage::loadingShowsDefaultsWithoutWritingThem()
{
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(showController(page, Annex));
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    auto* areas = view->findChild<QTreeView*>(QStringLiteral("areasTreeView"));
    const QModelIndex row = rowNamed(areas->model(), QStringLiteral("Annex hall"));
    QVERIFY(row.isValid());
    QVERIFY(selectRow(areas, row));
    QTRY_COMPARE(view->findChild<QLabel*>(QStringLiteral("settingsHeader"))->text(),
                 QStringLiteral("Area settings - Annex hall"));
    // The store holds 0 and HoldUp for this area; the form shows 10 and Block. The two therefore
    // differ as long as the area is only looked at.
    QCOMPARE(view->findChild<QSpinBox*>(QStringLiteral("returnCheckSpinBox"))->value(), 10);
    QCOMPARE(view->findChild<QComboBox*>(QStringLiteral("returnCheckComboBox"))->currentData().toInt(),
             int(db::AntiPassbackAreaAbstractPreventionMode::Block));
    // The entity behind the row is checked apart from the store, since a form could write its
    // defaults into it while loading and the store would show nothing until a save.
    auto* model = qobject_cast<client::core::EntityModel*>(areas->model());
    const auto area = std::dynamic_pointer_cast<db::AntiPassbackAreaAbstract>(model->getEntity(row));
    QVERIFY(area);
    QCOMPARE(area->getSoonReturningTime(), 0);
    QCOMPARE(int(area->getPreventionMode()), int(db::AntiPassbackAreaAbstractPreventionMode::HoldUp));
    auto* tab = page->findChild<client::AntiPassbackControllersTab*>();
    QVERIFY(!tab->hasChanges());
    const auto kept = storedArea(QStringLiteral("Annex hall"));
    QCOMPARE(kept->getSoonReturningTime(), 0);
    QCOMPARE(int(kept->getPreventionMode()), int(db::AntiPassbackAreaAbstractPreventionMode::HoldUp));
}

void tst_AntiPassbackPage::anAreaWithInAndOutReadersAndExceptionsIsSaved()
{
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(showController(page, Gate));
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    QVERIFY(startEditing(view));

    // Only "in" readers first: refused; then one out.
    bool checked = false;
    // The handler is set up before the click that opens the dialog and runs once dialogReady
    // holds. Its flag is set in its last line: a failed check inside leaves the handler alone, and
    // the wait on the flag after the click then ends the case.
    inNextDialog<AntiPassbackAreaDialog>(
        [&checked](AntiPassbackAreaDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
            // The proposed name joins the controller and the area's number, 1 here as Gate has no
            // area yet.
            QCOMPARE(name->text(), QStringLiteral("Gate - Antipassback area 1"));
            auto* in = readerRow(dialog, QStringLiteral("Gate in"));
            auto* out = readerRow(dialog, QStringLiteral("Gate out"));
            QVERIFY(in && out && readerRow(dialog, QStringLiteral("Gate side")));
            tick(in->findChild<QCheckBox*>(QStringLiteral("inCheckbox")));
            tick(out->findChild<QCheckBox*>(QStringLiteral("inCheckbox")));
            pressOk(dialog);
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text(),
                     QStringLiteral("At least one 'in' and one 'out' readers are necessary."));
            QVERIFY(dialog.isVisible());
            // "out" takes the place of "in" on the same row.
            tick(out->findChild<QCheckBox*>(QStringLiteral("outCheckbox")));
            QVERIFY(!out->findChild<QCheckBox*>(QStringLiteral("inCheckbox"))->isChecked());
            QVERIFY(in->findChild<QCheckBox*>(QStringLiteral("inCheckbox"))->isChecked());
            typeName(dialog, QStringLiteral("Gate lobby"));
            takeScreenPicture(&dialog, QStringLiteral("antipassback-area-dialog"));
            acceptAndWait(dialog);
            checked = true;
        },
        dialogReady);
    QVERIFY(click(viewButton(view, NewArea)));
    QTRY_VERIFY_WITH_TIMEOUT(checked, Patience);
    // The exceptions ticked next belong to the area on show, so the case first waits until that is
    // the new one.
    QTRY_COMPARE_WITH_TIMEOUT(view->findChild<QLabel*>(QStringLiteral("settingsHeader"))->text(),
                              QStringLiteral("Area settings - Gate lobby"), Patience);

    // Exceptions: the group and the user in no group, checked as an operator does.
    auto* exceptions = view->findChild<client::core::CheckableEntityModel*>();
    QVERIFY(exceptions);
    // A group reads with its member count.
    for (const QString& name : {QStringLiteral("Crew (0)"), QStringLiteral("Ann")}) {
        const QModelIndex row = rowNamed(exceptions, name);
        QVERIFY2(row.isValid(), qPrintable(name));
        // Sets the check state on the model, the same call an item view makes when its check box
        // is clicked.
        exceptions->setData(row, Qt::Checked, Qt::CheckStateRole);
    }
    QVERIFY(saveEdit(view));

    QTRY_VERIFY_WITH_TIMEOUT(storedArea(QStringLiteral("Gate lobby")) != nullptr, Patience);
    const auto area = storedArea(QStringLiteral("Gate lobby"));
    // "Gate side" was listed in the dialog but ticked neither way, so it must be missing here.
    // "Gate out" is there as out alone, though it was first ticked as in.
    QCOMPARE(storedReaders(area->getId()), (QStringList{"Gate in:1", "Gate out:-1"}));
    QCOMPARE(storedExceptions(area->getId()), (QStringList{"Ann", "Crew"}));
    const auto owners =
        screens.storedRelated(HandleType::ACUAntiPassbackAreaRelation_AntiPassbackAreasHandle, {acuIds.value(Gate)});
    QVERIFY(owners.value(acuIds.value(Gate)).contains(area->getId()));
    // Gate had no configuration when it was seeded, so saving its first area has to bring one. It
    // is looked for by name among all that are stored, as Annex has its own.
    bool configured = false;
    for (const auto& config : screens.stored<db::AntiPassbackConfig>())
        configured = configured || config->getName() == QStringLiteral("Gate APB config");
    QVERIFY(configured);
    // The reload shows the saved area under the same controller.
    QTRY_VERIFY_WITH_TIMEOUT(
        rowNamed(view->findChild<QTreeView*>(QStringLiteral("areasTreeView"))->model(), QStringLiteral("Gate lobby"))
            .isValid(),
        Patience);
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("antipassback-page"));
}

void tst_AntiPassbackPage::anUnlistedReaderStaysInTheAreaWithAWarning()
{
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(showController(page, Annex));
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    auto* areas = view->findChild<QTreeView*>(QStringLiteral("areasTreeView"));
    QTRY_VERIFY(rowNamed(areas->model(), QStringLiteral("Annex hall")).isValid());
    QVERIFY(selectRow(areas, rowNamed(areas->model(), QStringLiteral("Annex hall"))));
    QVERIFY(startEditing(view));
    bool done = false;
    inNextDialog<AntiPassbackAreaDialog>(
        [&done](AntiPassbackAreaDialog& dialog) {
            auto* warning = dialog.findChild<QLabel*>(QStringLiteral("keptReadersLabel"));
            QVERIFY(warning->isVisible());
            QCOMPARE(warning->text(),
                     QStringLiteral("1 reader of this area cannot be listed here; it stays in the area."));
            // The one reader counted in the warning is the keypad, which has no row: the operator
            // can neither see nor untick it.
            QVERIFY(!readerRow(dialog, QStringLiteral("Annex keypad")));
            // Two characters, one below the lower limit of 3. The dialog stays open with its
            // message, so the valid name can be typed into the same one.
            typeName(dialog, QStringLiteral("ab"));
            pressOk(dialog);
            QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text(),
                     QStringLiteral("Name's length must be between 3 and 50 characters."));
            typeName(dialog, QStringLiteral("Annex hall"));
            acceptAndWait(dialog);
            done = true;
        },
        dialogReady);
    QVERIFY(click(viewButton(view, EditArea)));
    QTRY_VERIFY_WITH_TIMEOUT(done, Patience);
    QVERIFY(saveEdit(view));
    const auto area = storedArea(QStringLiteral("Annex hall"));
    QVERIFY(area);
    // The keypad is still stored as an "in" reader although the dialog has rewritten the area
    // without showing it. An edit that saved just the listed readers would lose it.
    QTRY_COMPARE_WITH_TIMEOUT(storedReaders(area->getId()),
                              (QStringList{"Annex in:1", "Annex keypad:1", "Annex out:-1"}), Patience);
}

// Another workstation's save told while this one edits leaves the edit
// alone; it is shown once the edit has been saved.
void tst_AntiPassbackPage::aChangeToldDuringAnEditWaitsForItsEnd()
{
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(showController(page, Annex));
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    auto* areas = view->findChild<QTreeView*>(QStringLiteral("areasTreeView"));
    QTRY_VERIFY(rowNamed(areas->model(), QStringLiteral("Annex hall")).isValid());
    QVERIFY(selectRow(areas, rowNamed(areas->model(), QStringLiteral("Annex hall"))));
    QVERIFY(startEditing(view));
    auto* exceptions = view->findChild<client::core::CheckableEntityModel*>();
    const QModelIndex crew = rowNamed(exceptions, QStringLiteral("Crew (0)"));
    QVERIFY(crew.isValid());
    exceptions->setData(crew, Qt::Checked, Qt::CheckStateRole);

    // Elsewhere: Gate's area renamed and saved.
    auto gateArea = storedArea(QStringLiteral("Gate lobby"));
    if (!gateArea)
        QSKIP("needs the area saved by the earlier case");
    gateArea->setName(QStringLiteral("Gate hall"));
    // The set has the same shape as the page's own: the changed entity under the updated tag
    // joined to its type name. It is sent in a session of another operator, past the open page.
    auto set = std::make_shared<DataSet>();
    set->addEntities({gateArea}, DataSet::updatedTag + db::AntiPassbackAreaACU::typeName);
    const auto context = fixtures::ScreenFixture::openSession(fixtures::Warden)->getCallerContext();
    // An empty text from failureOf means that the call went through. Without this check a refused
    // save would leave nothing to tell, and the rest of the case would prove little.
    QCOMPARE(failureOf(facade<common::IAdvancedControlAPIService>()->saveDataForAntipassbackPage(set, context)),
             QString());
    // The case expects that nothing happens, which gives no condition to wait for, so a fixed time
    // is left for the change to reach the page.
    QTest::qWait(1500);
    QVERIFY(view->isEditing());
    // The same index as before the outside save: a reload during the edit would have replaced the
    // list or lost the mark.
    QVERIFY(exceptions->isChecked(crew));

    QVERIFY(saveEdit(view));
    const auto annexArea = storedArea(QStringLiteral("Annex hall"));
    QTRY_COMPARE_WITH_TIMEOUT(storedExceptions(annexArea->getId()), QStringList{"Crew"}, Patience);
    // The reloads after the save may still select Annex again: Gate is chosen until it stays.
    QVERIFY(QTest::qWaitFor(
        [&] { return showController(page, Gate) && rowNamed(areas->model(), QStringLiteral("Gate hall")).isValid(); },
        Patience));
}

void tst_AntiPassbackPage::disableAllAndEnableAllAfterYes()
{
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    QToolButton* toggle = page->getToolButton(ToggleAll);
    QTRY_COMPARE_WITH_TIMEOUT(toggle->text(), QStringLiteral("disable all"), Patience);
    // At least one area must be enabled at the start, or the check after Yes would hold before
    // anything was pressed.
    QVERIFY(storedDisabledFlags().contains(false));

    answer = QMessageBox::No;
    QVERIFY(click(toggle));
    // Read straight after the click without a wait, as the question is asked and answered while
    // the click is handled.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Disable all anti-passback areas"));
    // Gives an action started in spite of the No time to reach the store before the flags are
    // read.
    QTest::qWait(200);
    QVERIFY(storedDisabledFlags().contains(false));

    answer = QMessageBox::Yes;
    QVERIFY(click(toggle));
    QTRY_VERIFY_WITH_TIMEOUT(!storedDisabledFlags().contains(false), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(toggle->text(), QStringLiteral("enable all"), Patience);
    // The same button now works in the other direction, with the answer still Yes. Its new text
    // was awaited above, so the press is sure to mean enabling.
    QVERIFY(click(toggle));
    QTRY_VERIFY_WITH_TIMEOUT(!storedDisabledFlags().contains(true), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(toggle->text(), QStringLiteral("disable all"), Patience);
    // One question answered No and two answered Yes make three. A box telling of an error or a
    // success would raise the number.
    QCOMPARE(questions.asked.size(), 3);
    QCOMPARE(questions.asked.last().title, QStringLiteral("Enable all anti-passback areas"));
    QCOMPARE(questions.asked.at(1).buttons, QMessageBox::Yes | QMessageBox::No);
}

void tst_AntiPassbackPage::resetAllAfterYesOnly()
{
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    // Without a stored location the check after Yes would pass with nothing deleted.
    QVERIFY(!screens.stored<db::UserLastLocation>().isEmpty());
    answer = QMessageBox::No;
    QVERIFY(click(page->getToolButton(ResetAll)));
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().text, QStringLiteral("This will reset all users' location. Continue?"));
    QTest::qWait(200);
    QVERIFY(!screens.stored<db::UserLastLocation>().isEmpty());

    answer = QMessageBox::Yes;
    QVERIFY(click(page->getToolButton(ResetAll)));
    QTRY_VERIFY_WITH_TIMEOUT(screens.stored<db::UserLastLocation>().isEmpty(), Patience);
    // A failure told at the end of the task would come after the store is already empty, so the
    // task is awaited before the questions are counted.
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    QCOMPARE(questions.asked.size(), 2);
}

// The operator's log-in ends behind the page: each refused action is told, and nothing changes.
void tst_AntiPassbackPage::aFailedBulkActionIsTold()
{
    std::shared_ptr<db::User> ann;
    for (const auto& user : screens.stored<db::User>()) {
        if (user->getDisplayName() == QStringLiteral("Ann"))
            ann = user;
    }
    QVERIFY(ann);
    // The earlier reset removed the seeded location, so a new one is linked to Ann. The refused
    // reset at the end must leave exactly this one.
    auto location = stored<db::UserLastLocation>();
    screens.store().linkRelation(HandleType::UserLastLocationRelation_LastLocationsHandle, ann, location, nullptr);
    const QList<bool> flags = storedDisabledFlags();
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    QToolButton* toggle = page->getToolButton(ToggleAll);
    QTRY_COMPARE_WITH_TIMEOUT(toggle->text(), QStringLiteral("disable all"), Patience);
    // The client's own context is logged out at the service, so the page stays open and its tools
    // stay enabled while its calls no longer have a valid session.
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    QCOMPARE(failureOf(facade<common::IAuthenticationService>()->logout(auth->getCallerContext())), QString());
    // Searches all that was asked, because the Yes/No question comes first and has the same title
    // as the error; the Critical icon tells them apart. The text is compared by its start, so a
    // reason may follow it.
    const auto told = [this](const QString& title, const QString& text) {
        return std::any_of(
            questions.asked.cbegin(), questions.asked.cend(), [&](const ModalMessageBox::Request& request) {
                return request.icon == QMessageBox::Critical && request.title == title && request.text.startsWith(text);
            });
    };

    QVERIFY(click(toggle));
    QCOMPARE(questions.asked.first().title, QStringLiteral("Disable all anti-passback areas"));
    QTRY_VERIFY_WITH_TIMEOUT(told(QStringLiteral("Disable all anti-passback areas"),
                                  QStringLiteral("The anti-passback areas could not be changed.")),
                             Patience);
    QCOMPARE(storedDisabledFlags(), flags);

    // The second action is pressed after the first has ended, so that its refusal is its own and
    // not the effect of a task still running.
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    QVERIFY(click(page->getToolButton(ResetAll)));
    QTRY_VERIFY_WITH_TIMEOUT(told(QStringLiteral("Reset all location information"),
                                  QStringLiteral("The users' locations could not be reset.")),
                             Patience);
    QCOMPARE(screens.stored<db::UserLastLocation>().size(), 1);
}

void tst_AntiPassbackPage::aReadingOperatorSeesItReadOnly()
{
    AntiPassbackPageVexa* page = openPage(Viewer);
    QVERIFY(page);
    // A tool the operator may not use is absent, not just disabled, so the lookup gives null.
    QVERIFY(!page->getToolButton(ToggleAll));
    QVERIFY(!page->getToolButton(ResetAll));
    QVERIFY(showController(page, Annex));
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    QVERIFY(!view->findChild<QWidget*>(QStringLiteral("editorComponent"))->isVisible());
    QVERIFY(!view->findChild<client::SmartToolBar*>());
    QVERIFY(!view->isEditing());

    // What the page would send, sent anyway, is refused and changes nothing.
    const auto area = storedArea(QStringLiteral("Annex hall"));
    QVERIFY(area);
    // Changes the copy in the test's hands; the store is read again at the end to see whether any
    // of it got through.
    area->setIsDisabled(true);
    auto set = std::make_shared<DataSet>();
    set->addEntities({area}, DataSet::updatedTag + db::AntiPassbackAreaACU::typeName);
    const auto auth = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
    // Calls the service directly, past the widgets, which shows that the refusal does not depend
    // on the page hiding its tools.
    auto advanced = facade<common::IAdvancedControlAPIService>();
    QCOMPARE(failureOf(advanced->saveDataForAntipassbackPage(set, auth->getCallerContext())),
             QStringLiteral("-1: Access denied"));
    QCOMPARE(failureOf(advanced->activateAllAntipassbackAreas(false, auth->getCallerContext())),
             QStringLiteral("-1: Access denied"));
    QCOMPARE(failureOf(advanced->resetAllLocations(auth->getCallerContext())), QStringLiteral("-1: Access denied"));
    QVERIFY(!storedArea(QStringLiteral("Annex hall"))->getIsDisabled());
}

// The tab reloads after its save. Meanwhile the area made in the dialog
// carries its stored id and Edit takes no press, however pressed; after the
// reload an exception is added to the stored area.
void tst_AntiPassbackPage::nothingIsPressedWhileTheSaveReloads()
{
    const QString wing = QStringLiteral("Wing");
    // A controller of its own, so that the area, its readers and its exceptions start from nothing
    // whatever the earlier cases stored.
    const auto acu = stored<db::ACU>([&wing](db::ACU& a) { a.setName(wing); });
    acuIds.insert(wing, acu->getId());
    storeReader(acu, QStringLiteral("Wing in"));
    storeReader(acu, QStringLiteral("Wing out"));
    fixtures::HeldAnswer<common::AdvancedControlAPIService_GetDataForAntiPassbackPage> reload;
    AntiPassbackPageVexa* page = openPage(Editor);
    QVERIFY(page);
    QVERIFY(showController(page, wing));
    auto* view = page->findChild<AntiPassbackDetailsView*>();
    auto* tab = page->findChild<client::AntiPassbackControllersTab*>();
    QVERIFY(startEditing(view));
    inNextDialog<AntiPassbackAreaDialog>(
        [](AntiPassbackAreaDialog& dialog) {
            auto* in = readerRow(dialog, QStringLiteral("Wing in"));
            auto* out = readerRow(dialog, QStringLiteral("Wing out"));
            QVERIFY(in && out);
            tick(in->findChild<QCheckBox*>(QStringLiteral("inCheckbox")));
            tick(out->findChild<QCheckBox*>(QStringLiteral("outCheckbox")));
            typeName(dialog, QStringLiteral("Wing hall"));
            acceptAndWait(dialog);
        },
        dialogReady);
    QVERIFY(click(viewButton(view, NewArea)));
    QTRY_COMPARE_WITH_TIMEOUT(view->findChild<QLabel*>(QStringLiteral("settingsHeader"))->text(),
                              QStringLiteral("Area settings - Wing hall"), Patience);
    // The area's edit pressed and Save pressed before its dialog has loaded: the dialog never shows over the
    // tab that saves and reloads what it would edit.
    UnwantedDialog<AntiPassbackAreaDialog> areaDialog;
    QVERIFY(click(viewButton(view, EditArea)));
    // The dialog is entered here as soon as its opening begins, so this shows that the press was
    // taken although nothing is visible yet.
    QVERIFY(client::UIFactory::openedDialogs.contains(typeid(common::IAntiPassbackAreaDialog)));
    // Held from before Save is pressed; later, the reload could be answered before the checks in
    // between have run. The page's first load has passed already.
    reload.hold();
    QVERIFY(click(view->findChild<QPushButton*>(QStringLiteral("saveButton"))));
    // A waiting request means that the save is done and the reload has been asked for but not
    // answered. The checks up to release() all run in this state.
    QTRY_VERIFY_WITH_TIMEOUT(reload.waiting() > 0, Patience);
    const auto area = storedArea(QStringLiteral("Wing hall"));
    QVERIFY(area);
    auto* areas = view->findChild<QTreeView*>(QStringLiteral("areasTreeView"));
    const QModelIndex row = rowNamed(areas->model(), QStringLiteral("Wing hall"));
    QVERIFY(row.isValid());
    QCOMPARE(qobject_cast<client::core::EntityModel*>(areas->model())->getEntity(row)->getId(), area->getId());

    auto* edit = view->findChild<QPushButton*>(QStringLiteral("editButton"));
    // Both the state told to a screen reader and the press itself are checked, since a button may
    // report itself disabled and still act when its accessible action is called.
    QVERIFY(!fixtures::accessiblyEnabled(edit));
    QVERIFY(!fixtures::accessiblePressClicks(edit));
    QVERIFY(!view->isEditing());
    reload.release();
    QTRY_VERIFY_WITH_TIMEOUT(!tab->getHasPendingManagedTask() && !reload.waiting(), Patience);
    QVERIFY(!view->isEditing());
    // The dialog that was being opened must also be given up, not just kept hidden: while its
    // entry remains, the opening is not over.
    QTRY_VERIFY_WITH_TIMEOUT(!client::UIFactory::openedDialogs.contains(typeid(common::IAntiPassbackAreaDialog)),
                             Patience);
    // The watch runs until the entry has gone, so shown() covers the whole time in which the
    // dialog could have appeared.
    areaDialog.stop();
    QVERIFY(!areaDialog.shown());

    // Edit works once the tab has taken the reload in; pressed again when the
    // notice of the save brings one more reload.
    auto* editor = view->findChild<client::EditorComponent*>();
    // This condition has an effect: each round may press Edit. A request already taken is asked
    // about first, so the button is not pressed twice for one edit, and it is pressed only while
    // enabled.
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEditRequested() || (edit->isEnabled() && fixtures::accessiblePressClicks(edit)),
                             Patience);
    QTRY_VERIFY_WITH_TIMEOUT(view->isEditing(), Patience);
    // The row is looked up again, because the reload may have replaced the one found while it was
    // held.
    QVERIFY(selectRow(areas, rowNamed(areas->model(), QStringLiteral("Wing hall"))));
    // The exceptions can be changed once an area is selected in an edit, so the case waits for
    // that before it ticks one.
    QTRY_VERIFY(view->findChild<QWidget*>(QStringLiteral("exceptionSelector"))->isEnabled());
    auto* exceptions = view->findChild<client::core::CheckableEntityModel*>();
    const QModelIndex ann = rowNamed(exceptions, QStringLiteral("Ann"));
    QVERIFY(ann.isValid());
    exceptions->setData(ann, Qt::Checked, Qt::CheckStateRole);
    QVERIFY(saveEdit(view));
    // The id was read from the store while the reload was held. Finding the exception under it
    // shows that the second save reached the same area and did not make another.
    QTRY_COMPARE_WITH_TIMEOUT(storedExceptions(area->getId()), QStringList{QStringLiteral("Ann")}, Patience);
    // The second save changed an exception alone, so both readers must still be there with their
    // directions.
    QCOMPARE(storedReaders(area->getId()), (QStringList{"Wing in:1", "Wing out:-1"}));
}

// Makes a full widget application, which the main window and the dialogs need.
QTEST_MAIN(tst_AntiPassbackPage)
#include "tst_AntiPassbackPage.moc"
