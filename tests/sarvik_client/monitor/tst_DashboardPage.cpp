// The dashboard as the operator meets it: the start page of the real main
// window over the in-process backend, opened again from the Monitor menu and
// the logo; the operator's settings defaulted and stored; the configuration
// dialog clicked through; notification rows from the store, each shown only
// with its page's privilege and opening its page; and a burst of change
// notices. The rows' texts are checked case by case.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "monitor/DashboardConfigurationDialog.h"
#include "monitor/DashboardNotices.h"
#include "monitor/DashboardNotificationWidget.h"
#include "monitor/DashboardPageVexa.h"
#include "monitor/DashboardWidgetBase.h"
#include "monitor/TutorialDashboardWidget.h"
#include "monitor/TutorialStepWidget.h"
#include "users/UsersAndDepartmentsPage.h"

#include "ui/DashboardShortcutHelper.h"
#include "text/ModalMessageBox.h"
#include "injection/InjectorHelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IMainWindow.h"
#include "text/TypeNameOf.h"
#include "ui/UIFactory.h"
#include "widgets/MenuLogo.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/settings/FolderSettingsCheck.h"
#include "sarvik/backend/server/ReleaseHistory.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IPublishCardsPage.h"
#include "sarvik/common/ui/IWorktimeTerminalPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IStartDisasterPlanDialog.h"
#include "sarvik/common/ui/IStartEvacuationDialog.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/ISoftwareUpgradePage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/IUploadHistoryPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DashboardNotifications.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/EvacuationArea.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/DashboardWidgets.h"
#include "sarvik/db/DashboardWidgets_Widgets.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/PageShortcuts_Items.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedComponent_Tables.h"
#include "sarvik/db/SavedComponent_TablesSort.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using client::DashboardConfigurationDialog;
using client::DashboardNotices;
using client::DashboardNotificationWidget;
using client::DashboardPageVexa;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Upper limit in milliseconds for the polling waits below. They end as soon as their condition
// holds, so a generous limit costs time only in a run that is failing anyway.
constexpr int Patience = 15000;
// The three ids are what getToolButton is asked for. They have to match the ids under which the
// page registers its buttons, as a wrong id looks the same as an absent button, which some tests
// expect.
constexpr int ConfigureMenu = 45;
constexpr int EvacuationMenu = 118;
constexpr int DisasterPlansMenu = 119;

// Operators are given their privileges as a map from this key to a level. Taking the key from the
// page's interface keeps the tests free of key texts written out by hand.
QString keyOf(const common::Privilege& privilege)
{
    return privilege.getKey();
}

QString dashboardKey()
{
    return keyOf(common::Privilege::of<common::IDashboardPage>());
}

QString usersKey()
{
    return keyOf(common::Privilege::of<common::IUsersAndDepartmentsPage>());
}

QString softwareKey()
{
    return keyOf(common::Privilege::of<common::ISoftwareUpgradePage>());
}

// The dashboard with the pages of its three tiles.
QMap<QString, int> tileLevels()
{
    const int read = int(Level::ReadAccess);
    return {{dashboardKey(), int(Level::FullAccess)},
            {keyOf(common::Privilege::of<common::IUploadPage>()), read},
            {keyOf(common::Privilege::of<common::IUploadHistoryPage>()), read},
            {keyOf(common::Privilege::of<common::IMonitoringPageVexa>()), read}};
}

QListWidget* notifications(QWidget* page)
{
    // Null when the page has no such list; rows() copes with that, while callers that use the list
    // directly must know it is there.
    return page->findChild<QListWidget*>(QStringLiteral("notificationList"));
}

QList<DashboardNotificationWidget*> rows(QWidget* page)
{
    QList<DashboardNotificationWidget*> found;
    QListWidget* list = notifications(page);
    // The list pointer is tested as part of the loop condition, so a page without a list gives an
    // empty result. Items without a DashboardNotificationWidget are skipped, so the result can be
    // shorter than the list's count.
    for (int i = 0; list && i < list->count(); ++i) {
        if (auto* row = qobject_cast<DashboardNotificationWidget*>(list->itemWidget(list->item(i))))
            found << row;
    }
    return found;
}

// What a screen reader reads of each row of the list: "name: description".
QStringList spoken(QListWidget* list)
{
    QStringList read;
    // Without an accessible interface the loop does not run and the result is empty, which a
    // comparison with expected texts then shows as a mismatch.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    // The rows' items; each row's widget follows them as a child of its own, for its buttons.
    for (int i = 0; face && i < face->childCount(); ++i) {
        QAccessibleInterface* item = face->child(i);
        // The role tells the items from the row widgets, which are children of the same list.
        // Without this test a row could turn up twice, once as an item and once through its
        // widget.
        if (item->role() == QAccessible::ListItem)
            read << item->text(QAccessible::Name) + QStringLiteral(": ") + item->text(QAccessible::Description);
    }
    return read;
}

QStringList titles(QWidget* page)
{
    // The titles are sorted, so the order of the rows in the list does not matter, but expected
    // lists must be written in alphabetical order. Duplicates are kept: two rows of one title give
    // two entries and fail a comparison that expects one.
    QStringList shown;
    for (DashboardNotificationWidget* row : rows(page))
        shown << row->findChild<QLabel*>(QStringLiteral("title"))->text();
    shown.sort();
    return shown;
}

DashboardNotificationWidget* rowTitled(QWidget* page, const QString& title)
{
    // The first row with exactly this title wins, and null means no such row is shown at the
    // moment. Tests therefore wait for a result before they use it.
    for (DashboardNotificationWidget* row : rows(page)) {
        if (row->findChild<QLabel*>(QStringLiteral("title"))->text() == title)
            return row;
    }
    return nullptr;
}

// The tiles the holder keeps, by type.
QList<int> tiles(QWidget* page)
{
    // Looking at direct children only counts the tiles the holder itself keeps and no tile nested
    // deeper. The sorting makes the result independent of the layout: tiles stored as 4, 0, 3 are
    // reported here as 0, 3, 4.
    QList<int> types;
    QWidget* holder = page->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->widget();
    for (auto* tile : holder->findChildren<client::DashboardWidgetBase*>(QString(), Qt::FindDirectChildrenOnly))
        types << tile->widgetType();
    std::sort(types.begin(), types.end());
    return types;
}

// The seven flags, -1 for one unset.
QList<int> flagsOf(const db::DashboardSettings& settings)
{
    // The order is expired users, expired cards, pending uploads, software upgrade, firmware
    // upgrade, database backup error, invalid folders. So {0, 0, 1, 1, 1, 0, 1} has users, cards
    // and backup errors off. Settings without notifications give an empty list, which differs from
    // seven entries of -1.
    QList<int> flags;
    const auto n = settings.getNotifications();
    if (!n)
        return flags;
    for (const std::optional<bool>& flag :
         {n->getExpiredUsers(), n->getExpiredCards(), n->getPendingUploads(), n->getSoftwareUpgrade(),
          n->getFirmwareUpgrade(), n->getDatabaseBackupError(), n->getInvalidFolders()})
        flags << (flag ? int(*flag) : -1);
    return flags;
}

QList<int> widgetTypesOf(const db::DashboardSettings& settings)
{
    // Unlike tiles(), this keeps the stored order, so comparisons also check the order in which
    // the tiles were saved. A widget without a type counts as -1, and settings without widgets
    // give an empty list.
    QList<int> types;
    if (settings.getWidgets()) {
        for (const auto& widget : settings.getWidgets()->getWidgets().toList())
            types << widget.getWidgetType().value_or(-1);
    }
    return types;
}

// Each row as "title|description|page", the page named by its interface
// ("none" for a row that names no page), and "|tab n" when it opens on a tab.
QStringList described(const QList<client::DashboardShortcut>& made)
{
    QStringList texts;
    for (const auto& row : made) {
        // A shortcut that names no page carries the type void. The text of type.name() depends on
        // the compiler, so expected values must come from pageName(), which reads the same name,
        // and not from literals.
        const std::type_index type = row.shortcut().pageType;
        const QString page =
            type == std::type_index(typeid(void)) ? QStringLiteral("none") : QString::fromLatin1(type.name());
        // What counts is whether a tab is set, not its number, so the first tab is written as
        // "|tab 0" and a row without a tab gets no suffix at all.
        const auto tab = row.shortcut().savedPage.getCurrentTab();
        texts << row.name() + "|" + row.description() + "|" + page + (tab ? QStringLiteral("|tab %1").arg(*tab) : "");
    }
    return texts;
}

QString pageName(std::type_index type)
{
    return QString::fromLatin1(type.name());
}

// On its indicator, as an operator clicks it.
void clickBox(QCheckBox* check)
{
    // mouseClick aims at the middle of a widget by default. In a check box stretched wider than
    // its text that point lies beyond the label, where QCheckBox ignores the click, so the point
    // is set near the left edge instead.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
}

QCheckBox* box(QWidget* dialog, const char* group, const QString& text)
{
    // The group box is found by object name and used without a check, so it must exist in the
    // dialog. The label has to match exactly; if none does, the result is null and the caller must
    // test it.
    for (auto* check : dialog->findChild<QGroupBox*>(QLatin1String(group))->findChildren<QCheckBox*>()) {
        if (check->text() == text)
            return check;
    }
    return nullptr;
}

} // namespace

// One backend and one store serve all the tests of this class, while the main window is closed
// after each. What a test stores beyond users therefore stays for the next one unless the test
// removes it, which is why several set up scope guards and use operators of their own.
class tst_DashboardPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void theMenuAndTheLogoOpenTheDashboard();
    void theEvacuationButtonsNeedTheirDialogs();
    void anOperatorWithoutSettingsGetsTheDefaults();
    void theDialogChoosesTilesAndNotifications();
    void cancelChangesNothing();
    void anExpiredUserLeadsToTheUsersPage();
    // Qt Test calls a slot ending in _data before the test of that name to fill its table, then
    // runs the test once per row. cleanup() runs after each row too, so every row starts without
    // an open window or stored users.
    void rowsFollowThePrivileges_data();
    void rowsFollowThePrivileges();
    void aBurstOfNoticesLeavesOneRowEach();
    void onlyAnUnwritableUploadFolderIsNoticed();
    void rowsOfPagesNotBuiltAreShownAndTheirClicksLogged();
    void firstStepsShowTheirLabelsWhole_data();
    void firstStepsShowTheirLabelsWhole();
    void aShortcutGoesOnlyOnceConfirmed();
    void theTileAreaKeepsItsScrollPosition();
    void rowTexts_data();
    void rowTexts();

private:
    DashboardPageVexa* openDashboard(const QString& operatorName);
    std::shared_ptr<db::DashboardSettings> storedSettings(const QString& operatorName);
    int storeUser(const QString& name, const QDateTime& validTo);

    // Must stay declared before program, which is built from it: members are constructed in the
    // order of their declaration and destroyed in the reverse order.
    fixtures::ScreenFixture screens{{{dashboardKey(), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    QString releaseSource;
    // Lives as long as the test object, so the release list written into it stays readable for the
    // whole of a test that points the backend at it.
    QTemporaryDir releaseDir;
    // Raised before each use, it makes operator names differ. cleanup() removes users but no
    // operators, so a name used twice would meet the dashboard settings stored by an earlier test.
    int nextOperator = 0;
};

void tst_DashboardPage::initTestCase()
{
    // The program is started once for the whole class; the tests then open and close their own
    // main windows on it.
    program.start();
}

void tst_DashboardPage::cleanupTestCase()
{
    program.stop();
}

void tst_DashboardPage::cleanup()
{
    // The window goes first, so that no open dashboard is left to react while the users are being
    // deleted. Qt Test runs this after a failed test as well, which keeps one failure from leaving
    // its users to the next test.
    program.closeMainWindow();
    screens.removeStored({db::EntityType::User});
}

DashboardPageVexa* tst_DashboardPage::openDashboard(const QString& operatorName)
{
    // Returns null both when the page does not open and when navigation never settles, so callers
    // check the result before they use it.
    if (!program.openLoadedPage<DashboardPageVexa>(operatorName, QStringLiteral("Monitor"),
                                                   QStringLiteral("Dashboard")))
        return nullptr;
    // The log-in opens a dashboard of its own, which the menu's may replace a moment later on a
    // busy machine: the page to drive is the one still current once navigation has settled.
    // Settled: the same initialised page for a whole second.
    const auto current = [this] {
        // Another kind of page and a dashboard that is still initialising both count as null, so
        // neither can pass as the settled page.
        auto* page = dynamic_cast<DashboardPageVexa*>(program.mainWindow()->currentPage().get());
        return page && page->isInitialized() ? page : nullptr;
    };
    DashboardPageVexa* settled = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            // One round takes the current page, waits a second and looks again. If page A has
            // given way to page B meanwhile, the round yields null and another begins. A
            // successful call thus takes at least a second, and the time limit leaves room for
            // about fifteen rounds.
            DashboardPageVexa* before = current();
            QTest::qWait(1000);
            settled = before && before == current() ? before : nullptr;
            return settled != nullptr;
        },
        Patience);
    // The wait's own result is dropped because this pointer already tells the outcome: it is null
    // if the last round did not end on the page it began with.
    return settled;
}

std::shared_ptr<db::DashboardSettings> tst_DashboardPage::storedSettings(const QString& operatorName)
{
    // The settings are reached in three steps: the operator's name gives the administrator's id,
    // the relation gives the ids of the settings tied to it, and the first settings object with
    // such an id is returned. An unknown name leaves the id at 0.
    int adminId = 0;
    for (const auto& admin : screens.stored<db::Administrator>()) {
        if (admin->getUsername() == operatorName)
            adminId = admin->getId();
    }
    const auto ids =
        screens.storedRelated(db::HandleType::DashboardSettingsAdminRelation_DashboardSettingsHandle, {adminId})
            .value(adminId);
    for (const auto& settings : screens.stored<db::DashboardSettings>()) {
        if (ids.contains(settings->getId()))
            return settings;
    }
    // Null means nothing is stored for this operator yet. Tests rely on that, both to prove a
    // fresh start and to poll until the dashboard has saved its defaults.
    return nullptr;
}

int tst_DashboardPage::storeUser(const QString& name, const QDateTime& validTo)
{
    // The one name fills all three name fields. What matters to the dashboard is validTo; callers
    // reckon it from the store's own clock, so that a date such as three days ago is in the past
    // for the backend too.
    auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
    user->setFirstName(name);
    user->setLastName(name);
    user->setDisplayName(name);
    user->setValidTo(validTo);
    auto set = std::make_shared<common::DataSet>();
    // The tag joins the kind of change with the type name of the entity. An update must use
    // updatedTag in the same way, as the burst test does with this user's id.
    set->addEntities({user}, common::DataSet::createdTag + user->getTypeName());
    screens.store().persistDataSet(set);
    return user->getId();
}

void tst_DashboardPage::theMenuAndTheLogoOpenTheDashboard()
{
    DashboardPageVexa* page = openDashboard(fixtures::Warden);
    QVERIFY(page);
    QVERIFY(page->getToolButton(ConfigureMenu));
    auto* window = program.mainWindow();
    // The dashboard is already current at this point, so the click on the logo would prove
    // nothing. Going to another page first, and waiting until it has taken over, makes the return
    // to the dashboard the logo's doing.
    window->changePage(typeid(common::IControllersPage), {}, std::nullopt, true, std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(!dynamic_cast<DashboardPageVexa*>(window->currentPage().get()), Patience);
    QTest::mouseClick(window->widget()->findChild<client::MenuLogo*>(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<DashboardPageVexa*>(window->currentPage().get())
                                 && window->currentPage()->isInitialized(),
                             Patience);
}

void tst_DashboardPage::theEvacuationButtonsNeedTheirDialogs()
{
    // An evacuation area and a disaster plan are stored first, so the buttons missing in the first
    // half of the test are not missing for want of something to start.
    auto set = std::make_shared<common::DataSet>();
    auto area = std::static_pointer_cast<db::EvacuationArea>(screens.store().create(db::EntityType::EvacuationArea));
    area->setName(QStringLiteral("Hall"));
    auto plan = std::static_pointer_cast<db::DisasterPlan>(screens.store().create(db::EntityType::DisasterPlan));
    plan->setName(QStringLiteral("Fire"));
    set->addEntities({area}, common::DataSet::createdTag + area->getTypeName());
    set->addEntities({plan}, common::DataSet::createdTag + plan->getTypeName());
    screens.store().persistDataSet(set);
    // cleanup() removes users only, so this test clears its own areas and plans. The guard also
    // runs when a failing check returns early.
    const auto removeAreas = qScopeGuard([this] {
        screens.removeStored({db::EntityType::EvacuationArea, db::EntityType::DisasterPlan});
    });
    // The program has neither dialog: no button would open anything.
    DashboardPageVexa* page = openDashboard(fixtures::Warden);
    QVERIFY(page);
    QVERIFY(!page->getToolButton(EvacuationMenu));
    QVERIFY(!page->getToolButton(DisasterPlansMenu));
    // The bindings are shared by the whole process, so whatever is added here would be seen by
    // later tests as well. The guard below takes both entries out again.
    auto& dialogs = client::UIFactory::dialogBindings;
    // A binding that returns no dialog is enough here: the test looks at the buttons and their
    // texts but never clicks them.
    const auto standIn = [](const qorb::any&) -> common::IDialogBase* { return nullptr; };
    dialogs[typeid(common::IStartEvacuationDialog)] = standIn;
    dialogs[typeid(common::IStartDisasterPlanDialog)] = standIn;
    const auto unbind = qScopeGuard([&dialogs] {
        dialogs.erase(typeid(common::IStartEvacuationDialog));
        dialogs.erase(typeid(common::IStartDisasterPlanDialog));
    });
    auto* window = program.mainWindow();
    QTest::mouseClick(window->widget()->findChild<client::MenuLogo*>(), Qt::LeftButton);
    // The wait stores the current page and also asks for the evacuation button. The dashboard
    // opened earlier was shown to have none, so being current and initialised is not enough to end
    // the wait.
    QTRY_VERIFY_WITH_TIMEOUT((page = dynamic_cast<DashboardPageVexa*>(window->currentPage().get()))
                                 && page->isInitialized() && page->getToolButton(EvacuationMenu),
                             Patience);
    // The tool bar shows its texts in lower case.
    QCOMPARE(page->getToolButton(EvacuationMenu)->text(), QStringLiteral("start evacuation"));
    QCOMPARE(page->getToolButton(DisasterPlansMenu)->text(), QStringLiteral("start disaster plans"));
}

void tst_DashboardPage::anOperatorWithoutSettingsGetsTheDefaults()
{
    const QString name = QStringLiteral("fresh%1").arg(++nextOperator);
    screens.addOperator(name, {{dashboardKey(), int(Level::FullAccess)}});
    // Confirms the starting point: with settings already stored, the values checked below would
    // not be defaults.
    QVERIFY(!storedSettings(name));
    QVERIFY(openDashboard(name));
    // Reads type and expanded state in stored order. While nothing is stored the list is empty, so
    // it can be polled from the moment the page opens.
    const auto widgetsOf = [&] {
        QList<QPair<int, bool>> found;
        const auto settings = storedSettings(name);
        if (settings && settings->getWidgets()) {
            for (const auto& widget : settings->getWidgets()->getWidgets().toList())
                found << qMakePair(widget.getWidgetType().value_or(-1), widget.getIsExpanded().value_or(false));
        }
        return found;
    };
    // Four tiles, of which the first, type 4, is the only expanded one. The order is part of the
    // expectation.
    const QList<QPair<int, bool>> defaults{{4, true}, {0, false}, {3, false}, {5, false}};
    QTRY_COMPARE_WITH_TIMEOUT(widgetsOf(), defaults, Patience);
    // Needs no wait of its own, because the notifications are stored before the tiles and the
    // tiles have just been seen. By default the expired cards and the database backup errors are
    // off and the other five flags on.
    QCOMPARE(flagsOf(*storedSettings(name)), (QList<int>{1, 0, 1, 1, 1, 0, 1}));
}

void tst_DashboardPage::theDialogChoosesTilesAndNotifications()
{
    // A user who ran out three days ago gives the dashboard one notification, whose row must
    // vanish once its box is cleared.
    storeUser(QStringLiteral("Gone"), screens.store().now().addDays(-3));
    const QString name = QStringLiteral("chooser%1").arg(++nextOperator);
    QMap<QString, int> levels = tileLevels();
    // The row about expired users needs the privilege for the users page, which the tile levels do
    // not include.
    levels.insert(usersKey(), int(Level::ReadAccess));
    screens.addOperator(name, levels);
    DashboardPageVexa* page = openDashboard(name);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(titles(page), QStringList{QStringLiteral("Expired users")}, Patience);
    bool saved = false;
    // This has to stand before the click that opens the dialog. The first function works the
    // dialog, the second tells when it is ready; here that includes an enabled Save button, since
    // a click on a disabled one would do nothing.
    inNextDialog<DashboardConfigurationDialog>(
        [&](DashboardConfigurationDialog& dialog) {
            QCheckBox* alerts = box(&dialog, "dashboardGroupBox", QStringLiteral("Alerts"));
            QCheckBox* users = box(&dialog, "notificationGroupBox", QStringLiteral("Expired users"));
            // A failing check returns from this function only, not from the test. The flag saved
            // then stays false and the wait after the click fails as well.
            QVERIFY(alerts && users);
            QVERIFY(alerts->isChecked() && users->isChecked());
            takeScreenPicture(&dialog, QStringLiteral("dashboard-configuration-dialog"));
            clickBox(alerts);
            clickBox(users);
            QVERIFY(!alerts->isChecked() && !users->isChecked());
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save), Qt::LeftButton);
            saved = true;
        },
        [](DashboardConfigurationDialog& dialog) {
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            return dialog.isInitialized() && buttons && buttons->button(QDialogButtonBox::Save)->isEnabled();
        });
    QTest::mouseClick(page->getToolButton(ConfigureMenu), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(saved, Patience);
    // The default tiles 4, 0, 3, 5 without type 5, the Alerts tile, in the sorted form that
    // tiles() gives.
    QTRY_COMPARE_WITH_TIMEOUT(tiles(page), (QList<int>{0, 3, 4}), Patience);
    // An empty list would also be seen if the rows were about to be read again, so the pause gives
    // a wrongly kept row time to come back.
    QTest::qWait(300);
    QCOMPARE(titles(page), QStringList());
    const auto settings = storedSettings(name);
    QVERIFY(settings);
    // Against the defaults {1, 0, 1, 1, 1, 0, 1} only the first flag has changed, so saving one
    // cleared box leaves the others as they were.
    QCOMPARE(flagsOf(*settings), (QList<int>{0, 0, 1, 1, 1, 0, 1}));
    QCOMPARE(widgetTypesOf(*settings), (QList<int>{4, 0, 3}));
}

void tst_DashboardPage::cancelChangesNothing()
{
    const QString name = QStringLiteral("canceller%1").arg(++nextOperator);
    screens.addOperator(name, tileLevels());
    DashboardPageVexa* page = openDashboard(name);
    QVERIFY(page);
    // The first opening stores the notifications and the default tiles, one after the other.
    QTRY_VERIFY_WITH_TIMEOUT(storedSettings(name) && storedSettings(name)->getNotifications()
                                 && !widgetTypesOf(*storedSettings(name)).isEmpty(),
                             Patience);
    // Taken only after both parts are stored. A copy taken between the two steps would hold no
    // tiles and differ from the later one although Cancel had changed nothing.
    const auto before = storedSettings(name);
    bool cancelled = false;
    inNextDialog<DashboardConfigurationDialog>(
        [&](DashboardConfigurationDialog& dialog) {
            // Every box is switched, so if Cancel saved anything, the difference would show in the
            // flags or the tiles whichever part was written.
            for (auto* check : dialog.findChildren<QCheckBox*>())
                clickBox(check);
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            cancelled = true;
        },
        [](DashboardConfigurationDialog& dialog) { return dialog.isInitialized(); });
    QTest::mouseClick(page->getToolButton(ConfigureMenu), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(cancelled, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(tiles(page), (QList<int>{0, 3, 4, 5}), Patience);
    // The tiles were right before the click already, so the wait above can end at once. The pause
    // leaves time for an unwanted save to reach the store before it is read.
    QTest::qWait(300);
    const auto after = storedSettings(name);
    QVERIFY(after);
    QCOMPARE(flagsOf(*after), flagsOf(*before));
    QCOMPARE(widgetTypesOf(*after), widgetTypesOf(*before));
}

void tst_DashboardPage::anExpiredUserLeadsToTheUsersPage()
{
    // One user is past the date and one has five days left, so each half of the row's text has
    // exactly one user to count.
    storeUser(QStringLiteral("Expired"), screens.store().now().addDays(-2));
    storeUser(QStringLiteral("Leaving"), screens.store().now().addDays(5));
    DashboardPageVexa* page = openDashboard(fixtures::Warden);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(rowTitled(page, QStringLiteral("Expired users")), Patience);
    DashboardNotificationWidget* row = rowTitled(page, QStringLiteral("Expired users"));
    QCOMPARE(row->findChild<QLabel*>(QStringLiteral("description"))->text(),
             QStringLiteral("There is 1 expired user. There is 1 user who will expire in less than a month."));
    // Asks whether the button itself is hidden, whatever its parents do. The shortcut list uses
    // the same row widget with this button in use, so hiding it is a matter of the row's kind.
    QVERIFY(row->findChild<QPushButton*>(QStringLiteral("deleteButton"))->isHidden());
    // A screen reader reads the row's title and text from the list.
    QCOMPARE(spoken(notifications(page)),
             QStringList{QStringLiteral("Expired users: There is 1 expired user. There is 1 user who will expire in "
                                        "less than a month.")});
    // Every tile has loaded: each shows its header.
    QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<QFrame*>(QStringLiteral("header")).size(), 4, Patience);
    program.mainWindow()->widget()->resize(1400, 900);
    QTest::qWait(500); // the holder reflows its tiles after the resize
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("dashboard"));
    // A right click does nothing; a left one anywhere on the row opens the page.
    QTest::mouseClick(row, Qt::RightButton, {}, QPoint(5, 5));
    // Time for a page change, were the right click to cause one; without it the next check could
    // pass too early.
    QTest::qWait(200);
    QVERIFY(dynamic_cast<DashboardPageVexa*>(program.mainWindow()->currentPage().get()));
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<client::UsersAndDepartmentsPage*>(program.mainWindow()->currentPage().get()),
                             Patience);
}

void tst_DashboardPage::rowsFollowThePrivileges_data()
{
    // The first column holds the pages whose privilege the operator gets besides the dashboard,
    // the second the titles to be seen. The titles stand in alphabetical order because titles()
    // sorts them.
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("expected");
    const QString users = QStringLiteral("Expired users");
    const QString software = QStringLiteral("Software upgrade");
    QTest::newRow("both pages") << QStringList{usersKey(), softwareKey()} << QStringList{users, software};
    QTest::newRow("no users page") << QStringList{softwareKey()} << QStringList{software};
    QTest::newRow("no software page") << QStringList{usersKey()} << QStringList{users};
}

void tst_DashboardPage::rowsFollowThePrivileges()
{
    QFETCH(QStringList, pages);
    QFETCH(QStringList, expected);
    const QString path = releaseDir.filePath(QStringLiteral("releases.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The version is set far above any the program is likely to have, so a software upgrade is
    // always due. Together with the expired user this gives both rows a reason to appear in every
    // case, and the privileges alone decide.
    file.write(R"({"releases": [{"version": "999.0.0", "number": 9990, "date": "2030-05-06", "notes": "New"}]})");
    file.close();
    // The source is set for the whole process. The call hands back the one before, which the guard
    // restores so that later tests do not see this release.
    const QString before = backend::ReleaseHistory::setSource(path);
    const auto restore = qScopeGuard([before] { backend::ReleaseHistory::setSource(before); });
    storeUser(QStringLiteral("Expired"), screens.store().now().addDays(-2));
    QMap<QString, int> levels{{dashboardKey(), int(Level::ReadAccess)}};
    for (const QString& key : pages)
        levels.insert(key, int(Level::ReadAccess));
    const QString name = QStringLiteral("reader%1").arg(++nextOperator);
    screens.addOperator(name, levels);
    DashboardPageVexa* page = openDashboard(name);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(titles(page), expected, Patience);
    // In the case without the users page the wait ends as soon as the software row is there. The
    // second look half a second later catches a row that arrives late and should not be shown.
    QTest::qWait(500);
    QCOMPARE(titles(page), expected);
}

void tst_DashboardPage::aBurstOfNoticesLeavesOneRowEach()
{
    // The id is kept so that the commits below change this same user, and not thirty different
    // ones.
    const int id = storeUser(QStringLiteral("Expired"), screens.store().now().addDays(-2));
    DashboardPageVexa* page = openDashboard(fixtures::Warden);
    QVERIFY(page);
    // A new site's upload folder is writable: nothing to tell of it.
    const QStringList expected{QStringLiteral("Expired users")};
    QTRY_COMPARE_WITH_TIMEOUT(titles(page), expected, Patience);
    auto* list = page->findChild<QListWidget*>(QStringLiteral("notificationList"));
    QVERIFY(list);
    // Clearing a QListWidget resets its model, so resets stand for readings of the rows. The spy
    // is set up after the first rows are in, which leaves the reading at the opening out of the
    // count.
    QSignalSpy readings(list->model(), &QAbstractItemModel::modelReset);
    // Every commit of a user tells the dashboard again, while the requests
    // of the notice before still run: the rows are read again once or twice,
    // not once per notice.
    for (int i = 0; i < 30; ++i) {
        // Each pass fetches the current version and changes a clone of it, so a commit builds on
        // the one before and does not alter the object the store handed out.
        auto user = std::static_pointer_cast<db::User>(screens.store().cloneEntity(
            screens.store().getById(db::EntityType::User, id, common::EntityQueryMethod::Current)));
        // The text differs from pass to pass, so each commit is a real change. The job title has
        // no bearing on the expiry date, and the rows must come out the same as before.
        user->setJobTitle(QStringLiteral("Title %1").arg(i));
        auto set = std::make_shared<common::DataSet>();
        set->addEntities({user}, common::DataSet::updatedTag + user->getTypeName());
        screens.store().persistDataSet(set);
    }
    QTRY_VERIFY_WITH_TIMEOUT(readings.count() >= 1, Patience);
    QTest::qWait(1000); // time for more readings, were each notice read on its own
    QCOMPARE(titles(page), expected);
    // The limit of three leaves one reading more than the expected two for a slow machine, still
    // far from the thirty of one reading per commit. The count is printed on failure.
    QVERIFY2(readings.count() <= 3, qPrintable(QString::number(readings.count())));
}

// A new site chose a folder of its own; one configured where nothing can
// be written is told of.
void tst_DashboardPage::onlyAnUnwritableUploadFolderIsNoticed()
{
    // The row this test is about opens the settings page, so that page has to be among the bound
    // ones.
    QVERIFY(client::UIFactory::pageBindings.count(typeid(common::ISettingsPage)));
    const auto runtime = client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
    // Built over the store and the entity cache of the running backend, so that the test reads and
    // writes the same settings as the program and not a copy of its own.
    backend::SettingsValueStore settings(runtime->store(), runtime->entityCache());
    const auto key = db::SettingsDataKey::UploadFolder;
    // Kept to the end of the test: it is the folder written back once the unwritable one has been
    // noticed.
    const QString chosen = settings.read({key}).value(key).toString();
    QCOMPARE(chosen, backend::FolderSettingsCheck::defaultUploadFolder());
    QVERIFY(backend::FolderSettingsCheck::isWritableFolder(chosen));
    DashboardPageVexa* page = openDashboard(fixtures::Warden);
    QVERIFY(page);
    // The absence of a row can only be checked after giving it some time to appear.
    QTest::qWait(300);
    QVERIFY(!titles(page).contains(QStringLiteral("Invalid upload folder")));
    program.closeMainWindow();

    QTemporaryDir gone;
    // A path inside the temporary folder that is never created, so nothing can be written there
    // whatever rights the test runs with.
    const QString missing = gone.filePath(QStringLiteral("missing"));
    settings.write({{key, missing}});
    // Declared after the temporary folder, so it runs before that folder is deleted. It puts the
    // chosen folder back also when a check fails, as cleanup() does not touch settings.
    const auto restore = qScopeGuard([&] { settings.write({{key, chosen}}); });
    page = openDashboard(fixtures::Warden);
    QVERIFY(page);
    // Asks for this one title and not for an exact list, so other rows shown to this operator do
    // not matter.
    QTRY_VERIFY_WITH_TIMEOUT(titles(page).contains(QStringLiteral("Invalid upload folder")), Patience);
}

// The published cards' and the terminals' pages are no pages of this
// program: their rows are shown, and a click on one is logged and leaves the
// dashboard.
void tst_DashboardPage::rowsOfPagesNotBuiltAreShownAndTheirClicksLogged()
{
    backend::StoreEntityService& store = screens.store();
    // The card counts as a temporary one through its card type, not through a field of its own,
    // hence the type and the relation stored with it.
    auto type = std::static_pointer_cast<db::CardType>(store.create(db::EntityType::CardType));
    type->setKind(db::CardTypeKind::Card);
    type->setFunction(db::CardTypeFunction::TemporaryCard);
    auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card));
    card->setNumber(QStringLiteral("4711"));
    // The row speaks of cards expired for at least a week; eight days leave one day to spare.
    card->setValidTo(store.now().addDays(-8));
    auto terminal = std::static_pointer_cast<db::WorktimeTerminal>(store.create(db::EntityType::WorktimeTerminal));
    terminal->setName(QStringLiteral("Gate terminal"));
    terminal->setIsActive(true);
    terminal->setNeedsFirmwareUpgrade(true);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({type}, common::DataSet::createdTag + db::CardType::typeName);
    set->addEntities({card}, common::DataSet::createdTag + db::Card::typeName);
    set->addEntities({terminal}, common::DataSet::createdTag + db::WorktimeTerminal::typeName);
    // The keys go in as card first, then type, as the relation's name has it. The relation travels
    // in the same data set as the two entities it joins.
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::CardCardTypeRelation>(), card->getId(), type->getId())},
        common::DataSet::createdTag);
    store.persistDataSet(set);
    // None of these three types is covered by cleanup(), and a card or terminal left behind would
    // add rows to later tests.
    const auto removeDevices = qScopeGuard([this] {
        screens.removeStored({db::EntityType::Card, db::EntityType::CardType, db::EntityType::WorktimeTerminal});
    });

    const QString name = QStringLiteral("desk%1").arg(++nextOperator);
    screens.addOperator(name,
                        {{dashboardKey(), int(Level::ReadAccess)},
                         {keyOf(common::Privilege::of<common::IPublishCardsPage>()), int(Level::ReadAccess)},
                         {keyOf(common::Privilege::of<common::IControllersPage>()), int(Level::ReadAccess)},
                         {keyOf(common::Privilege::of<common::IWorktimeTerminalPage>()), int(Level::ReadAccess)}});
    QVERIFY(openDashboard(name)); // stores the defaults, which leave out the expired cards
    // The window is closed before the stored flags are changed, so the next opening builds its
    // rows from the changed settings.
    program.closeMainWindow();
    auto settings = storedSettings(name);
    QVERIFY(settings && settings->getNotifications());
    // The change starts from a copy of the stored flags, so the other six keep their defaults when
    // the whole set is written back.
    db::DashboardNotifications flags = *settings->getNotifications();
    flags.setExpiredCards(true);
    settings->setNotifications(flags);
    auto update = std::make_shared<common::DataSet>();
    update->addEntities({settings}, common::DataSet::updatedTag + db::DashboardSettings::typeName);
    store.persistDataSet(update);

    DashboardPageVexa* page = openDashboard(name);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(rowTitled(page, QStringLiteral("Expired cards")), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(rowTitled(page, QStringLiteral("Firmware upgrade")), Patience);
    // Uses the row without testing for null, so it may be called only after the two waits above
    // have seen both rows.
    const auto description = [page](const QString& title) {
        return rowTitled(page, title)->findChild<QLabel*>(QStringLiteral("description"))->text();
    };
    QCOMPARE(description(QStringLiteral("Expired cards")),
             QStringLiteral("There are 1 temporary card that have been expired at least a week ago."));
    QCOMPARE(description(QStringLiteral("Firmware upgrade")), QStringLiteral("1 terminal needs firmware upgrade."));
    for (const auto& [title, pageType] :
         {qMakePair(QStringLiteral("Expired cards"), QStringLiteral("IPublishCardsPage")),
          qMakePair(QStringLiteral("Firmware upgrade"), QStringLiteral("IWorktimeTerminalPage"))}) {
        // The expectation must be set before the click that causes the warning, and Qt Test fails
        // the test if the message never comes. The pattern leaves room for whatever the type name
        // has in front of the interface's name.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("No page is available for .*%1").arg(pageType)));
        QTest::mouseClick(rowTitled(page, title), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::qWait(200);
        // Compares the page object itself: the click must leave this very dashboard in place, not
        // bring up a fresh one.
        QCOMPARE(dynamic_cast<DashboardPageVexa*>(program.mainWindow()->currentPage().get()), page);
    }
}

void tst_DashboardPage::firstStepsShowTheirLabelsWhole_data()
{
    QTest::addColumn<QSize>("size"); // empty: maximised, as the program opens it
    QTest::newRow("maximised") << QSize();
    QTest::newRow("restored to its own size") << QSize(939, 629);
}

// Dressed as the program shows it, each step's label fits its button and
// the button the tile: nothing of the text is cut.
void tst_DashboardPage::firstStepsShowTheirLabelsWhole()
{
    QFETCH(QSize, size);
    DashboardPageVexa* page = openDashboard(fixtures::Warden);
    QVERIFY(page);
    QWidget* window = program.mainWindow()->widget();
    if (size.isValid()) {
        // The window leaves its maximised state first, so that the size set next is the one it
        // has.
        window->showNormal();
        window->resize(size);
    }
    // The style sheet applies to the whole application and changes fonts and margins, and with
    // them the sizes measured below. The guard takes it off again for the tests that follow.
    qApp->setStyleSheet(programStyleSheet());
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    auto* tile = page->findChild<client::TutorialDashboardWidget*>();
    QVERIFY(tile);
    const auto steps = client::tutorialSteps();
    // Returns an empty text when every step fits, otherwise a description of the first one that
    // does not. The same result thus serves as the condition to wait for and as the message to
    // report.
    const auto whole = [&]() -> QString {
        // Layout changes wait in the event queue. Handling them now makes the widths read below
        // those of the finished layout and not of the one before it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const auto step : steps) {
            auto* cell = tile->stepWidget(step);
            auto* link = cell ? cell->findChild<QPushButton*>(QStringLiteral("stepLink")) : nullptr;
            if (!link || !link->isVisible())
                return QStringLiteral("no link shown");
            // Both texts are simplified, which turns line breaks and runs of spaces into single
            // spaces, so a label wrapped over two lines still equals its one-line text.
            const QString expected = client::tutorialStepText(step).simplified();
            if (link->text().simplified() != expected)
                return link->text() + QStringLiteral(" is not ") + expected;
            // The button sits in a cell inside the tile, so its own coordinates say nothing about
            // the tile's edge; they are mapped to the tile before the two are compared.
            const QRect inTile(link->mapTo(tile, QPoint()), link->size());
            // A label can be cut in two ways: the button is narrower than its text needs, or it
            // reaches beyond the tile. A button that needs 180 and has 150 is reported even if it
            // lies wholly inside the tile.
            if (link->sizeHint().width() > link->width() || !tile->rect().contains(inTile))
                return QStringLiteral("%1 cut: needs %2, has %3 at %4 in %5")
                    .arg(expected)
                    .arg(link->sizeHint().width())
                    .arg(link->width())
                    .arg(inTile.x())
                    .arg(tile->width());
        }
        return {};
    };
    QString cut;
    QVERIFY2(QTest::qWaitFor([&] { return (cut = whole()).isEmpty(); }, Patience), qPrintable(cut));
    takeScreenPicture(tile, QStringLiteral("dashboard_first_steps_") + (size.isValid() ? "small" : "large"));
}

void tst_DashboardPage::aShortcutGoesOnlyOnceConfirmed()
{
    const QString name = QStringLiteral("keeper%1").arg(++nextOperator);
    QMap<QString, int> levels = tileLevels();
    screens.addOperator(name, levels);
    // The log-in has to come before the shortcuts are added, because they go into the preferences
    // of the operator who is logged in.
    QVERIFY(openDashboard(name));
    // The keys are kept because they are what the store holds for each shortcut; the last check
    // compares the stored key with the one for the uploads page.
    const QString uploads = client::DashboardShortcutHelper::createPageShortcutKey(typeid(common::IUploadPage));
    const QString history = client::DashboardShortcutHelper::createPageShortcutKey(typeid(common::IUploadHistoryPage));
    // A stored page names its type, as the pages' own shortcuts do.
    const auto typed = [](std::type_index type) {
        db::SavedPage page(0);
        page.setPageType(QString::fromStdString(client::typeNameOf(type)));
        return common::PageShortcut(type, page);
    };
    client::DashboardShortcutHelper::addShortcut(
        *client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>(), uploads,
        QStringLiteral("Uploads"), QStringLiteral("What waits"), typed(typeid(common::IUploadPage)));
    client::DashboardShortcutHelper::addShortcut(
        *client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>(), history,
        QStringLiteral("History"), QStringLiteral("What went"), typed(typeid(common::IUploadHistoryPage)));
    // The shortcuts are read when the page is built.
    auto* window = program.mainWindow();
    window->changePage(typeid(common::IUploadPage), {}, std::nullopt, true, std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(!dynamic_cast<DashboardPageVexa*>(window->currentPage().get()), Patience);
    QTest::mouseClick(window->widget()->findChild<client::MenuLogo*>(), Qt::LeftButton);
    DashboardPageVexa* page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (page = dynamic_cast<DashboardPageVexa*>(window->currentPage().get())) && page->isInitialized(), Patience);
    auto* list = page->findChild<QListWidget*>(QStringLiteral("shortcutList"));
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 2, Patience);
    // Gives null for a position without a row, so the count is checked before it is used.
    const auto rowAt = [list](int i) {
        return qobject_cast<DashboardNotificationWidget*>(list->itemWidget(list->item(i)));
    };
    QVERIFY(rowAt(0)->minimumHeight() >= 64);
    // The answering function holds a reference to this variable, so assigning Yes later changes
    // the reply to the next question without setting up the answers again.
    QMessageBox::StandardButton answer = QMessageBox::No;
    const fixtures::MessageBoxAnswers answers([&answer](const client::ModalMessageBox::Request&) { return answer; });
    const auto removeFirst = [&] {
        QTest::mouseClick(rowAt(0)->findChild<QPushButton*>(QStringLiteral("deleteButton")), Qt::LeftButton);
    };
    removeFirst();
    // Comparing the whole lists shows that the click asked exactly one question, and asked it
    // before removing anything.
    QCOMPARE(answers.titles(), QStringList{"Remove shortcut"});
    QCOMPARE(answers.texts(), QStringList{"Are you sure you want to remove this shortcut?"});
    // The answer was No, so both shortcuts are still listed.
    QCOMPARE(list->count(), 2);
    answer = QMessageBox::Yes;
    removeFirst();
    QCOMPARE(list->count(), 1);
    // Uploads was added first and History second, yet removing row 0 leaves Uploads: the shortcut
    // added last stood at the top.
    QCOMPARE(rowAt(0)->shortcut().name(), QStringLiteral("Uploads"));
    // Reads the keys from the store, not from the list. The row is gone from the page at once
    // while the store may follow a little later, so the result is waited for.
    const auto keys = [&] {
        QStringList stored;
        const auto settings = storedSettings(name);
        if (settings && settings->getShortcuts()) {
            for (const auto& item : settings->getShortcuts()->getItems().toList())
                stored << item.getKey().value_or(QString());
        }
        return stored;
    };
    QTRY_COMPARE_WITH_TIMEOUT(keys(), QStringList{uploads}, Patience);
}

void tst_DashboardPage::theTileAreaKeepsItsScrollPosition()
{
    DashboardPageVexa* page = openDashboard(fixtures::Warden);
    QVERIFY(page);
    QScrollBar* bar = page->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
    // A scroll bar limits its value to its maximum. The tiles must have made the area high enough
    // first, or setValue(60) would stop short and the test would save a smaller position.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() >= 60, Patience);
    bar->setValue(60);
    // Taken while the page is still current, because after the page change the pointer may no
    // longer be used.
    const db::SavedPage saved = page->serialize();
    auto* window = program.mainWindow();
    window->changePage(typeid(common::IUploadPage), {}, std::nullopt, true, std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(!dynamic_cast<DashboardPageVexa*>(window->currentPage().get()), Patience);
    // The saved page goes in where the other calls pass no value; that is the one difference
    // between restoring a dashboard and opening a fresh one.
    window->changePage(typeid(common::IDashboardPage), {}, saved, true, std::nullopt);
    QTRY_VERIFY_WITH_TIMEOUT(
        (page = dynamic_cast<DashboardPageVexa*>(window->currentPage().get())) && page->isInitialized(), Patience);
    // The earlier bar belonged to the page that was left, so it has to be looked up again on the
    // new one.
    bar = page->findChild<QScrollArea*>(QStringLiteral("scrollArea"))->verticalScrollBar();
    // The position can take hold only once the new page's area is high enough to scroll that far,
    // hence a wait and not a single look.
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 60, Patience);
}

void tst_DashboardPage::rowTexts_data()
{
    // Both columns are filled here, with the notices already turned into texts, so these cases
    // need no window and no stored data.
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QStringList>("expected");
    using Map = QMap<db::EntityType, int>;
    using Folders = QMap<db::SettingsDataKey, QPair<bool, QString>>;
    // The names come from pageName(), the way described() forms them, so the two sides agree
    // whatever the compiler calls the types.
    const QString uploads = pageName(typeid(common::IUploadPage));
    const QString users = pageName(typeid(common::IUsersAndDepartmentsPage));
    const QString controllers = pageName(typeid(common::IControllersPage));
    const QString settings = pageName(typeid(common::ISettingsPage));
    const QString software = pageName(typeid(common::ISoftwareUpgradePage));
    const QString cards = pageName(typeid(common::IPublishCardsPage));
    const QString terminals = pageName(typeid(common::IWorktimeTerminalPage));
    // Builds the form without a tab. Cases that open on a tab add the suffix to the page name they
    // pass in.
    const auto row = [](const QString& title, const QString& text, const QString& page) -> QString {
        return title + "|" + text + "|" + page;
    };
    // A count of zero gives no row at all, not a row that speaks of none.
    QTest::newRow("no pending upload") << described(DashboardNotices::pendingUploads(0)) << QStringList();
    QTest::newRow("one pending upload") << described(DashboardNotices::pendingUploads(
        1)) << QStringList{row("Pending uploads", "There is 1 pending upload waiting.", uploads)};
    QTest::newRow("pending uploads") << described(DashboardNotices::pendingUploads(
        4)) << QStringList{row("Pending uploads", "There are 4 pending uploads waiting.", uploads)};
    QTest::newRow("no expired user") << described(DashboardNotices::expiredUsers({0, 0})) << QStringList();
    // The pair is expired first, then expiring. A count of zero leaves out its sentence, so {0, 1}
    // tells of the leaving user alone, while {3, 2} below gives both sentences in that order.
    QTest::newRow("one expiring user") << described(DashboardNotices::expiredUsers(
        {0, 1})) << QStringList{row("Expired users", "There is 1 user who will expire in less than a month.", users)};
    QTest::newRow("expired and expiring users")
        << described(DashboardNotices::expiredUsers({3, 2}))
        << QStringList{row("Expired users",
                           "There are 3 expired users. There are 2 users who will expire in less than a month.",
                           users)};
    // The cards and terminals pages are no pages of this program: their rows name them all the same.
    QTest::newRow("one temporary card")
        << described(DashboardNotices::expiredCards({1, 0}))
        << QStringList{row("Expired cards", "There are 1 temporary card that have been expired at least a week ago.",
                           cards + "|tab 0")};
    // The pair is temporary first, then visitor cards. With visitor cards alone the row opens on
    // tab 1; as soon as there is a temporary card, as in {2, 1} below, it opens on tab 0.
    QTest::newRow("visitor cards") << described(DashboardNotices::expiredCards({0, 2}))
                                   << QStringList{
                                          row("Expired cards",
                                              "There are 2 visitor cards that have been expired at least a week ago.",
                                              cards + "|tab 1")};
    QTest::newRow("temporary and visitor cards")
        << described(DashboardNotices::expiredCards({2, 1}))
        << QStringList{row("Expired cards",
                           "There are 2 temporary and 1 visitor cards that have been expired at least a week ago.",
                           cards + "|tab 0")};
    QTest::newRow("no newer software") << described(DashboardNotices::softwareUpgrade(QString())) << QStringList();
    QTest::newRow("newer software") << described(DashboardNotices::softwareUpgrade(QStringLiteral("2.1.0")))
                                    << QStringList{row("Software upgrade", "New software version (2.1.0) is available",
                                                       software)};
    QTest::newRow("no device") << described(DashboardNotices::firmwareUpgrade({})) << QStringList();
    // Devices of type ACU are called controllers in the text and lead to the controllers page.
    QTest::newRow("one controller to upgrade")
        << described(DashboardNotices::firmwareUpgrade(Map{{db::EntityType::ACU, 1}}))
        << QStringList{row("Firmware upgrade", "1 controller needs firmware upgrade.", controllers)};
    QTest::newRow("terminals only")
        << described(DashboardNotices::communicationIssues(Map{{db::EntityType::WorktimeTerminal, 3}}))
        << QStringList{row("Communication issues", "3 terminals have communication troubles.", terminals)};
    QTest::newRow("one terminal to upgrade")
        << described(DashboardNotices::firmwareUpgrade(Map{{db::EntityType::WorktimeTerminal, 1}}))
        << QStringList{row("Firmware upgrade", "1 terminal needs firmware upgrade.", terminals)};
    // With more than one kind the counts are added and the text speaks of devices: one terminal
    // and one door make 2. No controller is among them, so the row leads to the terminals page.
    QTest::newRow("several kinds, no controller")
        << described(
               DashboardNotices::firmwareUpgrade(Map{{db::EntityType::WorktimeTerminal, 1}, {db::EntityType::Door, 1}}))
        << QStringList{row("Firmware upgrade", "2 devices need firmware upgrade.", terminals)};
    // Two controllers and one terminal make 3 devices. The page is now the controllers' one, since
    // a controller among the devices takes precedence over the terminals.
    QTest::newRow("controllers and terminals")
        << described(DashboardNotices::communicationIssues(
               Map{{db::EntityType::ACU, 2}, {db::EntityType::WorktimeTerminal, 1}}))
        << QStringList{row("Communication issues", "3 devices have communication troubles.", controllers)};
    // With no entry at all the upload folder counts as not writable, but no row is made for the
    // capture folder. That one is told of only when an entry says it is unwritable.
    QTest::newRow("no upload folder") << described(DashboardNotices::invalidFolders({}))
                                      << QStringList{row("Invalid upload folder",
                                                         "The configured upload folder is not writable",
                                                         settings + "|tab 2")};
    QTest::newRow("writable upload folder")
        << described(DashboardNotices::invalidFolders(Folders{{db::SettingsDataKey(300), {true, "/tmp"}}}))
        << QStringList();
    // Key 300 stands for the upload folder and 301 for the capture folder. Each gives a row of its
    // own, the upload folder first, both on the same tab; the paths do not appear in the texts.
    QTest::newRow("both folders unwritable")
        << described(DashboardNotices::invalidFolders(
               Folders{{db::SettingsDataKey(300), {false, "/x"}}, {db::SettingsDataKey(301), {false, "/y"}}}))
        << QStringList{
               row("Invalid upload folder", "The configured upload folder is not writable", settings + "|tab 2"),
               row("Invalid capture folder", "The configured capture folder is not writable", settings + "|tab 2")};
}

void tst_DashboardPage::rowTexts()
{
    QFETCH(QStringList, made);
    QFETCH(QStringList, expected);
    // The lists are compared in order, so a case with two rows also fixes which comes first.
    QCOMPARE(made, expected);
}

// Supplies main() with the application object that widgets need. The generated file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_DashboardPage)
#include "tst_DashboardPage.moc"
