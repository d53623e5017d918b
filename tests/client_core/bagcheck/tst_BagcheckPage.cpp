// The bag-check page and rule view as a plug-in derives them: the test's
// plug-in binds its page, the rule view has a small form of its own and the
// rules dialog is the test's stand-in. Opened in the program's main window as
// the program does, over the in-process backend: a configuration made on
// screen reaches the store and another workstation, so does a changed time
// of the controller's alert relay, a refused save keeps the edits,
// duplicated groups are refused before saving, the shared AUX input and relay
// are warned of, "disable all" asks first, and an operator who may only read
// sees no buttons and is refused the calls; during the reload after a save nothing takes a press.
#include "BagcheckRuleView.h"
#include "BagcheckRulesDialog.h"
#include "HeldAnswer.h"
#include "MessageBoxAnswers.h"
#include "OtherWorkstation.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"
#include "ScreenReaderPress.h"
#include "StoreSeeding.h"
#include "TestClientPlugin.h"

#include "bagcheck/AbstractBagcheckDetailsView.h"
#include "bagcheck/AbstractBagcheckPage.h"
#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "masterdetail/MasterDetailView.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "registration/ProviderProtocol.h"
#include "selectors/EntitySelector.h"
#include "session/ClientPluginLoader.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"
#include "widgets/InfoButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AdvancedControlAPIServiceTags.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IBagcheckPage.h"
#include "sarvik/common/ui/IBagcheckRulesDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckConfigReaderRelation.h"
#include "sarvik/db/BagcheckConfigRulesRelation.h"
#include "sarvik/db/BagcheckExceptionGroupRulesRelation.h"
#include "sarvik/db/BagcheckExceptionUserRulesRelation.h"
#include "sarvik/db/BagcheckGroupRulesRelation.h"
#include "sarvik/db/BagcheckRuleCheckGroup.h"
#include "sarvik/db/BagcheckRuleExceptionGroup.h"
#include "sarvik/db/BagcheckRuleExceptionUser.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/User.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <optional>

using namespace sarvik;
using client::ModalMessageBox;
using common::DataSet;
using Level = db::AdminPrivilegeAccessLevel;

namespace bagtest {

// Upper bound in milliseconds for the waits on a condition. They end as soon as the condition
// holds, so a long wait costs time only where something fails.
constexpr int Patience = 15000;
constexpr auto Current = common::EntityQueryMethod::Current;
const QString Watcher = QStringLiteral("watcher");
// Relay 1's function and parameter, below its time.
constexpr int RelaySetting = 60;

// The key is derived from the page's interface. The grants of the operators use it, and
// createDetailsView checks the same privilege, so the two can not drift apart.
QString pageKey()
{
    return common::Privilege::of<common::IBagcheckPage>().getKey();
}

using RuleView = fixtures::BagcheckRuleView;

// Fills in two hooks of the abstract page, the creation of the details view and the check before a
// save, and opens up the view and the list of locations to the tests.
class Page : public client::AbstractBagcheckPage
{
    Q_OBJECT

public:
    Page(std::shared_ptr<client::core::SessionServiceBundle> bundle,
         std::shared_ptr<qorb::common::AsyncTaskService> tasks,
         std::shared_ptr<common::IAdvancedControlAPIService> service, const QMap<QString, QVariant>& args)
        : AbstractBagcheckPage(std::move(bundle), std::move(tasks), std::move(service), args)
    {
    }

    // The same object as the inherited detailsView, kept under its own type so that the tests
    // reach the form's fields. Null until createDetailsView has run.
    RuleView* view = nullptr;
    QAbstractItemView* locations() const { return masterDetailView->getMastersView(); }

protected:
    void createDetailsView() override
    {
        // The result of the full-access check is fixed when the view is built. For the watcher,
        // who holds read access only, the view then has no tool bar.
        detailsView = view = new RuleView(
            entityManager,
            authContext->requirePrivilege(common::Privilege::of<common::IBagcheckPage>(), Level::FullAccess), this);
    }

    // The derived page checks the shown configuration before it is saved.
    bool saving() override
    {
        // The base is asked first, and its refusal ends the matter without a look at the
        // configuration. A location without a configuration has nothing to check and passes.
        // Returning false keeps the save from being sent, which is how duplicated groups are
        // stopped on this side of the store.
        return PageBase::saving() && (!detailsView->getSelectedConfig() || detailsView->isValidConfig());
    }
};

using RulesDialog = fixtures::BagcheckRulesDialog;

// Joins the test's page and dialog to the program. load makes the bindings and is called before
// the plug-in is registered with the loader; unload takes them back.
class Plugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    Plugin() : TestClientPlugin(QStringLiteral("Bag check proof")) {}
    // Binds the page and the rules dialog, and puts the page into the access
    // control menu (once: the menu keeps its entries until the rows go).
    void load()
    {
        if (client::core::MenuRegistry::getSubMenuData(typeid(common::IBagcheckPage)).name.isEmpty())
            client::core::MenuRegistry::registerSubMenu<client::core::AccessControlMenu, common::IBagcheckPage>(
                QStringLiteral("Random checking"), QStringLiteral(":/images/menu_icons/05_advanced_control/501.png"),
                QStringLiteral(":/images/menu_icons/05_advanced_control/501_s.png"));
        // The types behind Page follow the service parameters of its constructor in their order;
        // the session bundle and the argument map are not listed.
        client::registration::bindPage<common::IBagcheckPage, Page, qorb::common::AsyncTaskService,
                                       client::registration::Proxy<common::IAdvancedControlAPIService>>();
        // The factory finds a dialog by its interface type and hands the arguments over
        // type-erased. RulesDialog derives from QDialog first, so the cast picks out its
        // IDialogBase part for the caller.
        client::UIFactory::dialogBindings[typeid(common::IBagcheckRulesDialog)] = [](const qorb::any& args) {
            return static_cast<common::IDialogBase*>(
                new RulesDialog(qorb::any_cast<common::IBagcheckRulesDialog::Arguments>(args)));
        };
    }
    // Takes back the two bindings but leaves the menu row, which is why load looks for an existing
    // row before it adds one.
    void unload() override
    {
        client::UIFactory::pageBindings.erase(typeid(common::IBagcheckPage));
        client::UIFactory::dialogBindings.erase(typeid(common::IBagcheckRulesDialog));
    }
};

} // namespace bagtest

using namespace bagtest;

// Runs its tests over one program and one store, seeded once. Each test opens a main window of its
// own, but what it stores stays for the tests after it, so the order of the slots matters: "Side"
// has to be without a configuration until anEmptyConfigurationIsStoredDisabledUntilItsFirstRule
// stores one, and disableAllAsksFirst has to leave the configurations enabled again.
class tst_BagcheckPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aConfigurationMadeOnScreenIsStoredAndSeenElsewhere();
    void aRefusedSaveKeepsTheEdits();
    void duplicatedGroupsAreRefusedBeforeSaving_data();
    void duplicatedGroupsAreRefusedBeforeSaving();
    void sharedInputsAndRelaysAreWarned_data();
    void sharedInputsAndRelaysAreWarned();
    void disableAllAsksFirst();
    void anEmptyConfigurationIsStoredDisabledUntilItsFirstRule();
    void aChangedTimeReachesTheController();
    void aWatcherHasNoButtonsAndIsRefused();
    void nothingIsPressedWhileTheSaveReloads();

private:
    Page* openPage(const QString& operatorName);
    static bool settled(Page& page);
    bool select(Page& page, const QString& reader);
    bool startEditing(Page& page);
    bool addRule(Page& page, const RulesDialog::Answer& answer);
    void check(Page& page, const QString& text);
    void clickSave(Page& page);
    std::shared_ptr<db::BagcheckConfig> storedConfigOf(const QString& reader);
    // "name:level:groups" of the configuration's stored check-group rules, and
    // "group:..." / "user:..." of its exceptions, sorted.
    QStringList storedRules(int config);

    // Declared before program, which is built from it; members are constructed in the order of
    // their declaration.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    Plugin plugin;
    // Read at the moment a box is asked, since the function in questions captures this. A test can
    // therefore change it between two presses.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    fixtures::AllMessageBoxAnswers questions{[this](const ModalMessageBox::Request&) { return answer; }};
    // Store ids by name, filled once in initTestCase. storedRules also reads groups and users
    // backwards, from id to name, so no two names may share an id.
    QMap<QString, int> readers;
    QMap<QString, int> groups;
    QMap<QString, int> users;
};

void tst_BagcheckPage::initTestCase()
{
    program.start();
    // The steps below work on the started program's store and injector, so nothing is seeded
    // without them.
    if (!screens.isStarted())
        return;
    screens.addOperator(Watcher, {{pageKey(), int(Level::ReadAccess)}});
    plugin.load();
    client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->registerPlugin(&plugin);

    // One controller with four readers; the dock's configuration waits for the
    // inspecting device on AUX input 1 and signals on AUX relay 1.
    backend::StoreEntityService& store = screens.store();
    // Entities and links are gathered in one set and stored by the single persistDataSet below.
    // The links are made from the ids before that, so an entity must have its id as soon as fresh
    // returns.
    auto set = std::make_shared<DataSet>();
    auto acu = fixtures::fresh<db::ACU>(store, *set);
    acu->setName(QStringLiteral("Main"));
    // Two values share one number: the relay's setting sits in the low bits and its time from bit
    // 16 upwards. With a setting of 60 and a time of 50 this is 50 * 65536 + 60 = 3276860.
    acu->setAuxRelay1Config(RelaySetting | (50 << 16));
    // The last name holds markup characters, which the warnings have to show escaped. Its reader
    // is the one linked to the dock's configuration below; the other readers start without a
    // configuration, so that tests can make one.
    const QStringList names{QStringLiteral("Gate in"), QStringLiteral("Gate out"), QStringLiteral("Side"),
                            QStringLiteral("Porch"), QStringLiteral("<b>Dock</b> & co")};
    QList<std::shared_ptr<db::Reader>> made;
    for (const QString& name : names) {
        auto reader = fixtures::fresh<db::Reader>(store, *set);
        reader->setDerivedName(name);
        fixtures::link<db::ReaderACURelation>(*set, reader->getId(), acu->getId());
        made << reader;
    }
    auto dock = fixtures::fresh<db::BagcheckConfig>(store, *set);
    dock->setName(QStringLiteral("Dock"));
    dock->setMode(db::BagcheckConfigMode::OtherInspection);
    dock->setReleaseMode(db::AuxInputValue::AuxInput1);
    dock->setAuxAlertMode(db::BagcheckConfigAuxAlertMode::Relay1);
    dock->setDefaultProbablity(20);
    fixtures::link<db::BagcheckConfigReaderRelation>(*set, dock->getId(), made.last()->getId());
    QList<std::shared_ptr<db::AccessGroup>> madeGroups;
    for (const QString name : {"Staff", "Guards", "Cleaners"}) {
        auto group = fixtures::fresh<db::AccessGroup>(store, *set);
        group->setName(name);
        madeGroups << group;
    }
    // Ann is in Staff; Bob is in no group; Vera is a guest.
    QList<std::shared_ptr<db::User>> madeUsers;
    for (const QString name : {"Ann", "Bob", "Vera"}) {
        auto user = fixtures::fresh<db::User>(store, *set);
        user->setFirstName(name);
        user->setDisplayName(name);
        user->setIsGuest(name == QLatin1String("Vera"));
        madeUsers << user;
    }
    fixtures::link<db::AccessGroupUserRelation>(*set, madeUsers.first()->getId(), madeGroups.first()->getId());
    store.persistDataSet(set);
    // names and made were filled in the same order, so one index serves both.
    for (int i = 0; i < names.size(); ++i)
        readers.insert(names.at(i), made.at(i)->getId());
    for (const auto& group : madeGroups)
        groups.insert(group->getName(), group->getId());
    for (const auto& user : madeUsers)
        users.insert(user->getDisplayName(), user->getId());
}

void tst_BagcheckPage::cleanupTestCase()
{
    program.stop();
}

// Puts back the state that outlives a single test: the questions asked, the answer to them and the
// dialog's statics. A question or title left over from an earlier test would otherwise satisfy the
// next one's wait before anything has happened.
void tst_BagcheckPage::init()
{
    questions.asked.clear();
    answer = QMessageBox::Yes;
    RulesDialog::answer.reset();
    RulesDialog::titles.clear();
}

void tst_BagcheckPage::cleanup()
{
    // Edits left open are reverted, so that their lock goes with them.
    answer = QMessageBox::Discard;
    // A test can fail before there is a window or a page, so both are looked for before the editor
    // is touched. Another page in the window makes the cast null.
    const auto* page = program.mainWindow() ? dynamic_cast<Page*>(program.mainWindow()->currentPage().get()) : nullptr;
    if (page && page->view->editor->isEditorOpen()) {
        QTest::mouseClick(page->view->editor->findChild<QPushButton*>(QStringLiteral("revertButton")), Qt::LeftButton);
        // The revert need not be over when the click returns, and the window is to be closed after
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(!page->view->editor->isEditorOpen(), Patience);
    }
    program.closeMainWindow();
    // Runs the event loop for a moment, so that what the closing has posted is handled before the
    // next test opens its window.
    QTest::qWait(20);
}

// Opens the main window for the operator and changes to the page. Returns null if the window does
// not open or the page does not settle in time, so callers verify the result first. The pointer
// does not own the page: it is good only until the window lets the page go, at the latest in
// cleanup.
Page* tst_BagcheckPage::openPage(const QString& operatorName)
{
    if (!program.openMainWindow(operatorName))
        return nullptr;
    program.mainWindow()->changePage(typeid(common::IBagcheckPage), {}, std::nullopt, true, std::nullopt);
    Page* page = nullptr;
    const bool loaded = QTest::qWaitFor(
        [&] {
            // Fetched anew on every poll, since the page need not be in place when changePage
            // returns. Until then the cast gives null and the wait goes on.
            page = dynamic_cast<Page*>(program.mainWindow()->currentPage().get());
            return page && settled(*page);
        },
        Patience);
    return loaded ? page : nullptr;
}

// Loaded and idle; a task counts as ended before the page has taken it in and takes input again.
bool tst_BagcheckPage::settled(Page& page)
{
    return page.isInitialized() && !page.getHasPendingManagedTask() && page.isEnabled();
}

// Clicks the location's row in the list. A location without a configuration leaves the selected
// configuration null, and that counts as success; where there is one, it must lead to a current
// reader. False therefore means that the list has no such row or that the configuration has lost
// its reader.
bool tst_BagcheckPage::select(Page& page, const QString& reader)
{
    const QModelIndex row = fixtures::rowReading(page.locations()->model(), reader);
    if (!row.isValid())
        return false;
    fixtures::clickRow(page.locations(), row);
    return page.view->getSelectedConfig() == nullptr || page.view->getSelectedConfig()->getReader(Current);
}

bool tst_BagcheckPage::startEditing(Page& page)
{
    // The click is made once and not repeated, so the page has to take input at that moment. A
    // disabled button would swallow it, and the wait below would run out.
    if (!QTest::qWaitFor([&page] { return settled(page); }, Patience))
        return false;
    QTest::mouseClick(page.view->editor->findChild<QPushButton*>(QStringLiteral("editButton")), Qt::LeftButton);
    // A reload begun meanwhile holds the page; its fields take edits once it has ended, as an operator's would.
    return QTest::qWaitFor([&page] { return page.view->editor->isEditorOpen() && settled(page); }, Patience);
}

// The dialog has opened and closed again: a press the page did not take yet fails here, not in a later check.
bool tst_BagcheckPage::addRule(Page& page, const RulesDialog::Answer& answer)
{
    // Button 1 of the view's bar opens the dialog for a new rule; button 4, used in
    // aRefusedSaveKeepsTheEdits, opens it for the selected one.
    QToolButton* add = page.view->toolBar()->getToolButton(1);
    // Shown on the bar, not in its "»", and in front: a press behind a modal window is refused.
    const auto takesPress = [&] {
        return page.view->getSelectedConfig() && page.view->isEditing() && add->isEnabled() && add->isVisible()
            && !client::uihelper::isBehindModalWindow(add);
    };
    // Polled, as the form may still be catching up with the edits just made. If time runs out, the
    // conditions are printed one by one, so the log shows which of them did not hold.
    if (!QTest::qWaitFor(takesPress, Patience)) {
        const QWidget* modal = QApplication::activeModalWidget();
        qWarning() << "New takes no press: a configuration" << bool(page.view->getSelectedConfig()) << "editing"
                   << page.view->isEditing() << "enabled" << add->isEnabled() << "shown" << add->isVisible() << "behind"
                   << (modal ? modal->metaObject()->className() : "nothing")
                   << (modal ? modal->windowTitle() : QString()) << "tool tip" << add->toolTip();
        return false;
    }
    // Has to be set before the click, because the dialog reads it while it runs. It stays set
    // after the return, until another answer is assigned or init resets it.
    RulesDialog::answer = answer;
    // titles grows with every opening within a test, so the count before the press is the mark to
    // beat: with one title noted already, only a second one proves that this press was taken.
    const qsizetype opened = RulesDialog::titles.size();
    // The button's own click: the bar's rules and a window in front still decide whether it is taken.
    add->click();
    // The title alone would show only that exec has begun. The empty openedDialogs adds that no
    // dialog is held open any more, so the caller can go on with the form.
    if (QTest::qWaitFor(
            [opened] { return RulesDialog::titles.size() > opened && client::UIFactory::openedDialogs.isEmpty(); },
            Patience))
        return true;
    qWarning() << "New was pressed: dialogs shown" << RulesDialog::titles.size() - opened << "open"
               << client::UIFactory::openedDialogs.size() << "takes a press" << takesPress();
    return false;
}

// Ticks an exception in the list through its model, without a click. The text is tried as given
// and then with a number behind it: for "Staff" the tries are "Staff", "Staff (0)" and "Staff
// (1)", and the first row found is taken.
void tst_BagcheckPage::check(Page& page, const QString& text)
{
    auto* model = page.view->exceptions();
    QModelIndex row = fixtures::rowReading(model, text);
    if (!row.isValid())
        row = fixtures::rowReading(model, text + QStringLiteral(" (0)"));
    if (!row.isValid())
        row = fixtures::rowReading(model, text + QStringLiteral(" (1)"));
    QVERIFY2(row.isValid(), qPrintable(text));
    model->setChecked(row, true);
}

// Only presses the button. The save goes on after the return, so callers wait for the store, a
// message box or the editor's closing before they check anything.
void tst_BagcheckPage::clickSave(Page& page)
{
    QTest::mouseClick(page.view->editor->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
}

// Reads the store and not the page. The relation gives the ids of the configurations linked to the
// reader, and the first stored configuration among them is returned, or null if there is none.
// Tests wait on that null to turn into an entity.
std::shared_ptr<db::BagcheckConfig> tst_BagcheckPage::storedConfigOf(const QString& reader)
{
    const int id = readers.value(reader);
    const auto linked = screens.storedRelated(db::BagcheckConfigReaderRelation::BagcheckConfigHandle, {id}).value(id);
    for (const auto& config : screens.stored<db::BagcheckConfig>()) {
        if (linked.contains(config->getId()))
            return config;
    }
    return nullptr;
}

QStringList tst_BagcheckPage::storedRules(int config)
{
    // The relation has to give exactly this one id. A rule linked to no configuration is left out,
    // and so is one linked to a second configuration as well.
    const auto ownedBy = [this, config](int rule) {
        return screens.storedRelated(db::BagcheckConfigRulesRelation::ConfigHandle, {rule}).value(rule)
            == QList<int>{config};
    };
    QStringList texts;
    for (const auto& rule : screens.stored<db::BagcheckRuleCheckGroup>()) {
        if (!ownedBy(rule->getId()))
            continue;
        QStringList names;
        for (const int id :
             screens.storedRelated(db::BagcheckGroupRulesRelation::GroupsHandle, {rule->getId()}).value(rule->getId()))
            names << groups.key(id);
        // Makes the text independent of the order in which the relation gives the groups: Staff
        // and Cleaners read "Cleaners,Staff" either way.
        names.sort();
        texts << QStringLiteral("%1:%2:%3").arg(rule->getName()).arg(rule->getProbablity()).arg(names.join(','));
    }
    // An exception that is linked to no group still gives an entry: value(0) of the empty list is
    // 0, no seeded group has that id, and the text ends after "group:". Such a rule shows up in a
    // comparison instead of vanishing. The users below are read the same way.
    for (const auto& rule : screens.stored<db::BagcheckRuleExceptionGroup>()) {
        if (ownedBy(rule->getId()))
            texts << QStringLiteral("group:")
                    + groups.key(
                        screens.storedRelated(db::BagcheckExceptionGroupRulesRelation::GroupHandle, {rule->getId()})
                            .value(rule->getId())
                            .value(0));
    }
    for (const auto& rule : screens.stored<db::BagcheckRuleExceptionUser>()) {
        if (ownedBy(rule->getId()))
            texts << QStringLiteral("user:")
                    + users.key(
                        screens.storedRelated(db::BagcheckExceptionUserRulesRelation::UserHandle, {rule->getId()})
                            .value(rule->getId())
                            .value(0));
    }
    // The sort is case-sensitive, with capitals before small letters, so "Night:5:..." comes
    // before "group:Guards" and "user:Bob". Expected lists have to be written in this order.
    texts.sort();
    return texts;
}

// Follows one new configuration all the way: from the form into the store, back into the page by
// its reload, and out to a second client. The steps end one after another, so the store is waited
// for first, then the closing of the editor and then the renewed selection.
void tst_BagcheckPage::aConfigurationMadeOnScreenIsStoredAndSeenElsewhere()
{
    Page* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    QVERIFY(select(*page, QStringLiteral("Gate in")));
    QVERIFY(!page->view->getSelectedConfig());
    // Guests and members of a group are not offered as exceptions.
    QVERIFY(fixtures::rowReading(page->view->exceptions(), QStringLiteral("Bob")).isValid());
    QVERIFY(!fixtures::rowReading(page->view->exceptions(), QStringLiteral("Ann")).isValid());
    QVERIFY(!fixtures::rowReading(page->view->exceptions(), QStringLiteral("Vera")).isValid());
    QVERIFY(startEditing(*page));
    QToolButton* add = page->view->toolBar()->getToolButton(1);
    // No configuration to put a rule in yet.
    QVERIFY(!add->isEnabled());
    QCOMPARE(add->toolTip(), QStringLiteral("The location has no configuration"));

    // Editing the form is what gives the location its configuration: New was disabled just above,
    // yet addRule needs a selected configuration. The indexes are checked against the stored
    // values below: mode 1 is Bagcheck, output 1 is Relay1 and input 2 is AuxInput2.
    page->view->mode->setCurrentIndex(1);
    page->view->probability->setValue(30);
    page->view->output->setCurrentIndex(1);
    page->view->input->setCurrentIndex(2);
    QVERIFY(addRule(*page, {QStringLiteral("Night"), 5, {QStringLiteral("Staff"), QStringLiteral("Cleaners")}}));
    QCOMPARE(RulesDialog::titles, QStringList{QStringLiteral("Add random checking rule")});
    QCOMPARE(page->view->rules->model()->rowCount(), 1);
    // The new rule is selected without a click, so the bar's other buttons would act on it
    // straight away.
    QVERIFY(page->view->rules->selectionModel()->isSelected(page->view->rules->model()->index(0, 0)));
    check(*page, QStringLiteral("Guards"));
    check(*page, QStringLiteral("Bob"));
    clickSave(*page);

    QTRY_VERIFY_WITH_TIMEOUT(storedConfigOf(QStringLiteral("Gate in")), Patience);
    const auto stored = storedConfigOf(QStringLiteral("Gate in"));
    QCOMPARE(stored->getDefaultProbablity(), 30);
    QCOMPARE(int(stored->getMode()), int(db::BagcheckConfigMode::Bagcheck));
    QCOMPARE(int(stored->getAuxAlertMode()), int(db::BagcheckConfigAuxAlertMode::Relay1));
    QCOMPARE(int(stored->getReleaseMode()), int(db::AuxInputValue::AuxInput2));
    QVERIFY(!stored->getIsDisabled());
    QCOMPARE(storedRules(stored->getId()),
             QStringList({QStringLiteral("Night:5:Cleaners,Staff"), QStringLiteral("group:Guards"),
                          QStringLiteral("user:Bob")}));
    QTRY_VERIFY_WITH_TIMEOUT(!page->view->editor->isEditorOpen(), Patience);
    // init has emptied the list, so any message box raised by the save would show here.
    QVERIFY(questions.asked.isEmpty());
    // The same location is selected again after the reload.
    QTRY_COMPARE_WITH_TIMEOUT(page->view->getSelectedConfig() ? page->view->getSelectedConfig()->getId() : 0,
                              stored->getId(), Patience);
    // The reload holds what the store holds, the saved copies of new entities no longer.
    QList<int> storedIds;
    for (const auto& config : screens.stored<db::BagcheckConfig>())
        storedIds << config->getId();
    // The lists are compared position by position, and the store need not give its entities in the
    // order of their ids.
    std::sort(storedIds.begin(), storedIds.end());
    QCOMPARE(page->view->configIds(), storedIds);

    // Another client with a login of its own asks the service for the page's data, so the result
    // can not come from what the first page still holds.
    OtherWorkstation elsewhere(screens);
    elsewhere.logIn(fixtures::Warden);
    const auto data = ProgramHarness::resultOf(
        elsewhere.runtime().get<common::IAdvancedControlAPIService>()->getDataForBagcheckPage());
    const auto seen = data->getEntitiesOfType<db::BagcheckConfig>();
    QVERIFY(std::any_of(seen.cbegin(), seen.cend(), [&stored](const auto& config) {
        return config->getId() == stored->getId() && config->getDefaultProbablity() == 30;
    }));
}

void tst_BagcheckPage::aRefusedSaveKeepsTheEdits()
{
    Page* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    QVERIFY(select(*page, QStringLiteral("Gate out")));
    QVERIFY(startEditing(*page));
    page->view->probability->setValue(10);
    // The store refuses a negative level, which the form lets through.
    QVERIFY(addRule(*page, {QStringLiteral("Odd"), -1, {QStringLiteral("Guards")}}));
    clickSave(*page);
    // The refusal arrives some time after the press, as a message box that questions answers by
    // itself.
    QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Error"));
    QVERIFY2(questions.asked.first().text.startsWith(QStringLiteral("Failed to save changes.")),
             qPrintable(questions.asked.first().text));
    // Leaves time for an unwanted closing or reload to happen; the checks below would pass too
    // early without it.
    QTest::qWait(200);
    QVERIFY(page->view->editor->isEditorOpen());
    QCOMPARE(page->view->rules->model()->rowCount(), 1);
    QCOMPARE(page->view->probability->value(), 10);
    // The refusal covers the whole set: the rule alone was bad, yet the configuration made along
    // with it is not stored either.
    QVERIFY(!storedConfigOf(QStringLiteral("Gate out")));

    // Mended, the same edits are saved.
    RulesDialog::answer = RulesDialog::Answer{QStringLiteral("Odd"), 2, {QStringLiteral("Guards")}};
    // Button 4 acts on the selected rule, so the row is selected first. The dialog is then handed
    // that rule and writes into it instead of creating another, which is why the store ends up
    // with a single rule of level 2.
    page->view->rules->selectionModel()->select(page->view->rules->model()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(page->view->toolBar()->getToolButton(4), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(RulesDialog::titles.last(), QStringLiteral("Edit random checking group"));
    clickSave(*page);
    QTRY_VERIFY_WITH_TIMEOUT(storedConfigOf(QStringLiteral("Gate out")), Patience);
    QCOMPARE(storedRules(storedConfigOf(QStringLiteral("Gate out"))->getId()),
             QStringList{QStringLiteral("Odd:2:Guards")});
}

void tst_BagcheckPage::duplicatedGroupsAreRefusedBeforeSaving_data()
{
    // One list of group names for each rule to add. An empty excepted leaves the exceptions
    // unticked, and refusal is the exact text of the message box.
    QTest::addColumn<QList<QStringList>>("rules");
    QTest::addColumn<QString>("excepted");
    QTest::addColumn<QString>("refusal");
    const QString twice = QStringLiteral("More than one rule is applied to at least one group!");
    const QString excepted = QStringLiteral("A group with an applied rule can not be selected as exception!");
    QTest::newRow("two rules, one group") << QList<QStringList>{{"Staff"}, {"Guards", "Staff"}} << QString() << twice;
    QTest::newRow("checked and excepted") << QList<QStringList>{{"Staff"}} << "Staff" << excepted;
    QTest::newRow("both: the duplicate is told") << QList<QStringList>{{"Staff"}, {"Staff"}} << "Staff" << twice;
}

// The refusal comes from the page's own check in saving, so nothing is sent: the editor stays open
// and "Side" is still without a configuration. The next row and the tests after it start from that
// state.
void tst_BagcheckPage::duplicatedGroupsAreRefusedBeforeSaving()
{
    QFETCH(QList<QStringList>, rules);
    QFETCH(QString, excepted);
    QFETCH(QString, refusal);
    Page* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    QVERIFY(select(*page, QStringLiteral("Side")));
    QVERIFY(startEditing(*page));
    // Gives the location a configuration, without which addRule would wait in vain.
    page->view->probability->setValue(1);
    for (const QStringList& members : rules)
        QVERIFY(addRule(*page, {QStringLiteral("Rule"), 3, members}));
    if (!excepted.isEmpty())
        check(*page, excepted);
    clickSave(*page);
    QTRY_VERIFY_WITH_TIMEOUT(!questions.asked.isEmpty(), Patience);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Duplicated rule"));
    QCOMPARE(questions.asked.first().text, refusal);
    QVERIFY(page->view->editor->isEditorOpen());
    QVERIFY(!storedConfigOf(QStringLiteral("Side")));
}

void tst_BagcheckPage::sharedInputsAndRelaysAreWarned_data()
{
    // The first three columns are indexes into the form's boxes. An input is shared only if the
    // mode agrees as well: mode 2 with input 1 clashes with the dock, mode 1 with input 1 does
    // not. A relay is compared without the mode, so relay 1 clashes under mode 1 too.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::addColumn<bool>("inputShared");
    QTest::addColumn<bool>("relayShared");
    // The dock: other inspection on AUX input 1, relay 1.
    QTest::newRow("same mode and input") << 2 << 1 << 0 << true << false;
    QTest::newRow("same mode, other input") << 2 << 2 << 0 << false << false;
    QTest::newRow("other mode, same input") << 1 << 1 << 0 << false << false;
    QTest::newRow("same relay") << 1 << 0 << 1 << false << true;
    QTest::newRow("other relay") << 1 << 0 << 2 << false << false;
}

// Nothing is saved here. The edits are reverted in cleanup, so each row finds "Side" without a
// configuration.
void tst_BagcheckPage::sharedInputsAndRelaysAreWarned()
{
    QFETCH(int, mode);
    QFETCH(int, input);
    QFETCH(int, output);
    QFETCH(bool, inputShared);
    QFETCH(bool, relayShared);
    Page* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    QVERIFY(select(*page, QStringLiteral("Side")));
    // Not editing: nothing is warned of.
    QCOMPARE(page->view->warned, std::make_pair(false, false));
    QVERIFY(startEditing(*page));
    page->view->probability->setValue(5);
    page->view->mode->setCurrentIndex(mode);
    page->view->input->setCurrentIndex(input);
    page->view->output->setCurrentIndex(output);
    // warned holds the relay first and the input second, the reverse of the columns.
    QCOMPARE(page->view->warned, std::make_pair(relayShared, inputShared));
    // The reader's name is the operators' text, not markup.
    const QString listed = QStringLiteral("<li>&lt;b&gt;Dock&lt;/b&gt; &amp; co</li>");
    if (inputShared)
        QVERIFY2(page->view->inputWarning()->accessibleDescription().contains(listed),
                 qPrintable(page->view->inputWarning()->accessibleDescription()));
    // The text is searched and not compared as a whole, because other locations may be listed too:
    // "Gate in" has been stored with relay 1 by the first test.
    if (relayShared)
        QVERIFY2(page->view->relayWarning()->accessibleDescription().contains(listed),
                 qPrintable(page->view->relayWarning()->accessibleDescription()));
}

void tst_BagcheckPage::disableAllAsksFirst()
{
    Page* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    // Button 17 acts on all configurations at once, and its text names what the next press will
    // do. It turns to "enable all" when everything is disabled, and back again.
    QToolButton* bulk = page->getToolButton(17);
    QVERIFY(bulk);
    QCOMPARE(bulk->text(), QStringLiteral("disable all"));
    QTRY_VERIFY_WITH_TIMEOUT(bulk->isEnabled(), Patience);
    // The check for an empty list matters: all_of is true for no elements, so an empty store would
    // count as enabled and as disabled at once.
    const auto all = [this](bool disabled) {
        const auto configs = screens.stored<db::BagcheckConfig>();
        return !configs.isEmpty() && std::all_of(configs.begin(), configs.end(), [disabled](const auto& config) {
            return config->getIsDisabled() == disabled;
        });
    };
    QVERIFY(all(false));
    answer = QMessageBox::No;
    QTest::mouseClick(bulk, Qt::LeftButton);
    // Compared without waiting, as the question is asked within the click itself.
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().title, QStringLiteral("disable all"));
    // Leaves time for a change to reach the store in spite of the No; checking at once would prove
    // nothing.
    QTest::qWait(200);
    QVERIFY(all(false));

    answer = QMessageBox::Yes;
    QTest::mouseClick(bulk, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(all(true), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(bulk->text(), QStringLiteral("enable all"), Patience);
    // Switching on asks nothing.
    QTRY_VERIFY_WITH_TIMEOUT(bulk->isEnabled(), Patience);
    QTest::mouseClick(bulk, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(all(false), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(bulk->text(), QStringLiteral("disable all"), Patience);
    // One question was answered with No and one with Yes; the third press added none.
    QCOMPARE(questions.asked.size(), 2);
}

// Only the mode is set at first, neither a level nor a rule, and such a configuration is stored
// disabled. The second half edits the same configuration again and shows that its first rule
// switches it on.
void tst_BagcheckPage::anEmptyConfigurationIsStoredDisabledUntilItsFirstRule()
{
    Page* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    QVERIFY(select(*page, QStringLiteral("Side")));
    QVERIFY(startEditing(*page));
    page->view->mode->setCurrentIndex(1);
    clickSave(*page);
    QTRY_VERIFY_WITH_TIMEOUT(storedConfigOf(QStringLiteral("Side")), Patience);
    QVERIFY(storedConfigOf(QStringLiteral("Side"))->getIsDisabled());
    // The second round of editing needs the reload to be over: the editor has to be closed and the
    // stored configuration selected again, otherwise startEditing and addRule would meet the old
    // state.
    QTRY_VERIFY_WITH_TIMEOUT(!page->view->editor->isEditorOpen(), Patience);

    QTRY_VERIFY_WITH_TIMEOUT(page->view->getSelectedConfig(), Patience);
    QVERIFY(startEditing(*page));
    QVERIFY(addRule(*page, {QStringLiteral("First"), 3, {QStringLiteral("Staff")}}));
    // The flag changes in the page's configuration as soon as the rule is in, before anything is
    // saved; the save only carries it to the store.
    QVERIFY(!page->view->getSelectedConfig()->getIsDisabled());
    clickSave(*page);
    QTRY_VERIFY_WITH_TIMEOUT(!storedConfigOf(QStringLiteral("Side"))->getIsDisabled(), Patience);
    QCOMPARE(storedRules(storedConfigOf(QStringLiteral("Side"))->getId()),
             QStringList{QStringLiteral("First:3:Staff")});
}

void tst_BagcheckPage::aChangedTimeReachesTheController()
{
    // Reads the one controller that initTestCase has seeded, afresh on each call, so that it can
    // be polled.
    const auto storedRelay1 = [this] { return screens.stored<db::ACU>().value(0)->getAuxRelay1Config(); };
    Page* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    QVERIFY(select(*page, QStringLiteral("<b>Dock</b> & co")));
    // The form shows the stored time multiplied by 100, here 50 as 5000. The 3000 entered below
    // therefore has to arrive as 30 << 16, which together with the setting is 1966140.
    QCOMPARE(page->view->timer->value(), 5000);
    QVERIFY(startEditing(*page));
    page->view->timer->setValue(3000);
    clickSave(*page);
    // Only the time changes, not the relay's function.
    QTRY_COMPARE_WITH_TIMEOUT(storedRelay1(), RelaySetting | (30 << 16), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!page->view->editor->isEditorOpen(), Patience);
    QVERIFY(questions.asked.isEmpty());
    // The form is filled anew by the reload, so this value has made the round trip through the
    // store.
    QTRY_COMPARE_WITH_TIMEOUT(page->view->timer->value(), 3000, Patience);
}

// Looks at both sides of the restriction. The page offers no buttons for editing, and the service
// itself refuses the same changes when it is called past the page. Selecting a location and seeing
// its configuration still works with read access.
void tst_BagcheckPage::aWatcherHasNoButtonsAndIsRefused()
{
    Page* page = openPage(Watcher);
    QVERIFY(page);
    QVERIFY(select(*page, QStringLiteral("<b>Dock</b> & co")));
    QVERIFY(!page->getToolButton(17));
    QVERIFY(!page->view->toolBar());
    QVERIFY(!page->view->editor->isVisible());
    QVERIFY(page->view->getSelectedConfig());

    const auto advanced = ProgramHarness::facade<common::IAdvancedControlAPIService>();
    // The context of the operator logged in to the program, which is the watcher here. The service
    // is called with it, so the refusals are for this operator.
    const auto context = client::InjectorHelper::getInstance()->get<client::core::IAuthContext>()->getCallerContext();
    QVERIFY(storedConfigOf(QStringLiteral("<b>Dock</b> & co")));
    // Read from the store beforehand, so that the comparison after the refused save does not
    // depend on what earlier tests have left there.
    const int before = storedConfigOf(QStringLiteral("<b>Dock</b> & co"))->getDefaultProbablity();
    // A clone is changed, so the page's own configuration stays as it was loaded.
    const auto config = page->view->getSelectedConfig()->cloneConcrete();
    config->setDefaultProbablity(99);
    auto changes = std::make_shared<DataSet>();
    // The tag puts the clone among the updated entities of its type, the updated prefix followed
    // by the type's name.
    changes->addEntities({config}, DataSet::updatedTag + db::BagcheckConfig::typeName);
    QCOMPARE(ProgramHarness::failureOf(advanced->saveDataForBagcheckPage(changes, context)),
             QStringLiteral("-1: Access denied"));
    QCOMPARE(ProgramHarness::failureOf(advanced->activateAllBagcheckConfigs(false, context)),
             QStringLiteral("-1: Access denied"));
    QCOMPARE(storedConfigOf(QStringLiteral("<b>Dock</b> & co"))->getDefaultProbablity(), before);
    const auto configs = screens.stored<db::BagcheckConfig>();
    // The refused call asked for all configurations to be switched off, so a single disabled one
    // would show that it had taken effect.
    QVERIFY(std::none_of(configs.cbegin(), configs.cend(), [](const auto& stored) { return stored->getIsDisabled(); }));
}

// While the page reloads after its save the new configuration carries its stored id, and Edit, "disable all" and
// the locations take no press, however pressed; once the reload has landed a rule goes into the stored configuration.
void tst_BagcheckPage::nothingIsPressedWhileTheSaveReloads()
{
    // Holds nothing back until hold is called, so the load that openPage waits for goes through.
    fixtures::HeldAnswer<common::AdvancedControlAPIService_GetDataForBagcheckPage> reload;
    Page* page = openPage(fixtures::Clerk);
    QVERIFY(page);
    QVERIFY(select(*page, QStringLiteral("Porch")));
    QVERIFY(startEditing(*page));
    page->view->probability->setValue(40);
    // Called after the first load and before the save, so the answer held back is the one to the
    // reload. A waiting answer then tells that the page has got as far as asking for its data
    // again.
    reload.hold();
    clickSave(*page);
    QTRY_VERIFY_WITH_TIMEOUT(reload.waiting() > 0, Patience);
    // Not polled: the page asks for its reload after the save, so the configuration is in the
    // store by now.
    const auto stored = storedConfigOf(QStringLiteral("Porch"));
    QVERIFY(stored);
    QVERIFY(page->view->getSelectedConfig());
    QCOMPARE(page->view->getSelectedConfig()->getId(), stored->getId());

    auto* edit = page->view->editor->findChild<QPushButton*>(QStringLiteral("editButton"));
    QVERIFY(!fixtures::accessiblyEnabled(edit));
    QVERIFY(!fixtures::accessiblePressClicks(edit));
    // The refused press must not be remembered either, or the editor could open by itself once the
    // reload has landed. The check after the release looks for the same thing.
    QVERIFY(!page->view->editor->isEditRequested());
    QVERIFY(!fixtures::accessiblePressClicks(page->getToolButton(17)));
    QVERIFY(!page->locations()->isEnabled());
    reload.release();
    QTRY_VERIFY_WITH_TIMEOUT(settled(*page), Patience);
    QVERIFY(!page->view->editor->isEditorOpen());

    // The same kind of press on the same button is taken now, so the refusals above were due to
    // the reload.
    QVERIFY(fixtures::accessiblePressClicks(edit));
    QTRY_VERIFY_WITH_TIMEOUT(page->view->editor->isEditorOpen(), Patience);
    QVERIFY(addRule(*page, {QStringLiteral("Late"), 4, {QStringLiteral("Guards")}}));
    clickSave(*page);
    // Looked up by the id read during the reload, so the rule has gone into that configuration and
    // not into a second one.
    QTRY_COMPARE_WITH_TIMEOUT(storedRules(stored->getId()), QStringList{QStringLiteral("Late:4:Guards")}, Patience);
    // The level from the first save has survived the second, which only added the rule.
    QCOMPARE(storedConfigOf(QStringLiteral("Porch"))->getDefaultProbablity(), 40);
}

QTEST_MAIN(tst_BagcheckPage)
#include "tst_BagcheckPage.moc"
