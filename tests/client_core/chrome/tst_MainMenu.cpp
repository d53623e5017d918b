/*
 * Builds a MainMenu in a real, active window over a small registered menu and checks which buttons
 * it enables, which submenu list it opens, how it marks and colours buttons, and which pages it
 * asks for. The registry is filled once, and every test or data row then starts with a new auth
 * context and an empty request list. A test sets its privileges first and then calls build(),
 * which hands the context to the menu and records each requestNavigation signal. The menu only
 * asks for pages, so a test calls onNavigation itself to report that a page has really been shown.
 * The window is destroyed after each test, and the widgets in the menu structure go with it.
 */
#include "FixedAuthContext.h"

#include "chrome/MainMenu.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/UploadButtonInfo.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QtTest>

#include <vector>

using sarvik::client::MainMenu;
using sarvik::client::MainMenuStructure;
using sarvik::client::core::MenuRegistry;
using sarvik::db::AdminPrivilegeAccessLevel;
namespace menus = sarvik::client::core;

// The pages of the test's menu; the registry's tables live for the process.
namespace probe {
// These page types are never instantiated. Only their type_index matters, as the registry's key
// for a submenu, and their qualified names come back as the buttons' "menu-name" property, so
// renaming one means changing the strings the tests compare.
class IDashboardPage : public virtual sarvik::common::IPageBase
{
};
class IEventListPage : public virtual sarvik::common::IPageBase
{
};
class ISettingsPage : public virtual sarvik::common::IPageBase
{
};
class IDatabasePage : public virtual sarvik::common::IPageBase
{
};
class IBackupPage : public virtual sarvik::common::IPageBase
{
};
class IUsersPage : public virtual sarvik::common::IPageBase
{
};
class ICardListPage : public virtual sarvik::common::IPageBase
{
};
class IAccessGroupsPage : public virtual sarvik::common::IPageBase
{
};
class IUploadPage : public virtual sarvik::common::IPageBase
{
};
class IAboutPage : public virtual sarvik::common::IPageBase
{
};
// Registered under the attendance menu, which gets no button here, so this is the one page whose
// main menu is not shown.
class ICalendarPage : public virtual sarvik::common::IPageBase
{
};
} // namespace probe

namespace {

using Pages = std::vector<std::type_index>;

// Takes the key from the registry, so the privileges a test grants are stored under the same key
// the page was registered with. The page must be registered before this is called.
QString keyOf(std::type_index page)
{
    return MenuRegistry::getSubMenuData(page).privilege.getKey();
}

// One access level given to every page in the list. A page left out gets no entry at all, which is
// a different case from an entry of NoAccess.
struct Levels
{
    std::vector<std::type_index> pages;
    AdminPrivilegeAccessLevel level;
};

} // namespace

// QTest keeps column values in QVariants, so both types must be known to the meta type system
// before addColumn and QFETCH can use them. The second declaration also covers Pages, which is an
// alias of that vector.
Q_DECLARE_METATYPE(Levels)
Q_DECLARE_METATYPE(std::vector<std::type_index>)

class MainMenuTest : public QObject
{
    Q_OBJECT

    std::shared_ptr<FixedAuthContext> auth;
    // Owns the menu through Qt's parent relation. The pointers in structure are valid only from
    // build() until this is reset.
    std::unique_ptr<QWidget> window;
    MainMenuStructure structure{};
    // Every page asked for, in order. Nothing clears it when a page is shown, so a test that cares
    // only about later requests clears it itself.
    Pages requests;

    void build(Qt::Orientation orientation = Qt::Vertical)
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        structure = MainMenu::initMenuStructure(orientation, auth, window.get());
        layout->addWidget(structure.menu);
        // In the vertical layout the submenu wrapper sits inside the main menu's own layout, right
        // below the opened item, so only the horizontal one has to be placed here.
        if (orientation == Qt::Horizontal)
            layout->addWidget(structure.subMenuWrapper);
        // The slot only records the page and shows nothing. A request therefore changes the menu's
        // selection only once a test calls onNavigation.
        connect(structure.menu, &MainMenu::requestNavigation, this,
                [this](std::type_index page) { requests.push_back(page); });
        window->show();
        // By default a QShortcut fires only in the active window, so the key tests would see no
        // requests if they sent keys before the window became active.
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Finds a button by its visible text, or returns null. The "main-menu" property is needed
    // because the text alone is ambiguous: "Settings", "Users" and "Upload" each name both a main
    // menu and one of its submenus.
    QPushButton* mainButton(const QString& name) const
    {
        for (auto* button : structure.menu->findChildren<QPushButton*>())
            if (button->property("main-menu") == "item" && button->text() == name)
                return button;
        return nullptr;
    }

    // The submenu buttons shown, by menu key, in order.
    QStringList submenuKeys() const
    {
        QStringList keys;
        for (int i = 0; i < structure.subMenuLayout->count(); ++i) {
            // A layout item that holds no widget, such as a stretch, is passed over, so the list
            // holds only the frames with a button.
            if (QWidget* frame = structure.subMenuLayout->itemAt(i)->widget())
                keys << frame->findChild<QPushButton*>()->property("menu-name").toString();
        }
        return keys;
    }

    // Follows the same layout order as submenuKeys, so the two lists match by position: with the
    // Settings list open, {"deselected", "selected", "deselected"} means the Database page is
    // marked.
    QStringList submenuStates() const
    {
        QStringList states;
        for (int i = 0; i < structure.subMenuLayout->count(); ++i) {
            auto* button = structure.subMenuLayout->itemAt(i)->widget()->findChild<QPushButton*>();
            states << button->property("state").toString();
        }
        return states;
    }

private slots:
    // The key rows in functionKeysArmDigits count on the order used here. Settings is the second
    // main menu and Backup its third submenu, so F2 and then 3 asks for Backup. Adding or moving
    // an entry shifts those numbers.
    void initTestCase()
    {
        // helpButtonColour looks for this very path in the Help button's style sheet, so the two
        // must be changed together.
        const QString icon = ":/images/common-icons/operation-undo.png";
        const QString disabledIcon = ":/images/common-icons/operation-undo_hover.png";
        MenuRegistry::registerMainMenu<menus::MonitorMenu>("Monitor", icon, disabledIcon);
        MenuRegistry::registerSubMenu<menus::MonitorMenu, probe::IDashboardPage>("Dashboard", "", "");
        MenuRegistry::registerSubMenu<menus::MonitorMenu, probe::IEventListPage>("Events", "", "");
        MenuRegistry::registerMainMenu<menus::SettingsMenu>("Settings", icon, disabledIcon);
        MenuRegistry::registerSubMenu<menus::SettingsMenu, probe::ISettingsPage>("Settings", "", "");
        MenuRegistry::registerSubMenu<menus::SettingsMenu, probe::IDatabasePage>("Database", "", "");
        MenuRegistry::registerSubMenu<menus::SettingsMenu, probe::IBackupPage>("Backup", "", "");
        MenuRegistry::registerMainMenu<menus::UsersMenu>("Users", icon, disabledIcon);
        MenuRegistry::registerSubMenu<menus::UsersMenu, probe::IUsersPage>("Users", "", "");
        MenuRegistry::registerSubMenu<menus::UsersMenu, probe::ICardListPage>("Card list", "", "");
        MenuRegistry::registerMainMenu<menus::AccessControlMenu>("Access control", icon, disabledIcon);
        MenuRegistry::registerSubMenu<menus::AccessControlMenu, probe::IAccessGroupsPage>("Access groups", "", "");
        MenuRegistry::registerMainMenu<menus::UploadMenu>("Upload", icon, disabledIcon);
        MenuRegistry::registerSubMenu<menus::UploadMenu, probe::IUploadPage>("Upload", "", "");
        MenuRegistry::registerMainMenu<menus::HelpMenu>("Help", icon, disabledIcon);
        MenuRegistry::registerSubMenu<menus::HelpMenu, probe::IAboutPage>("About", "", "");
        // This menu is known to the registry but gets no button, which leaves six main menus on
        // show. Its page can still be navigated to, and asking for its submenu list throws.
        MenuRegistry::registerPrivilegeOnlyMenu<menus::AttendanceMenu>("Worktime", icon, disabledIcon);
        MenuRegistry::registerSubMenu<menus::AttendanceMenu, probe::ICalendarPage>("Calendar", "", "");
    }
    void init()
    {
        // Every data row runs through here as well, so levels granted in one row can't leak into
        // the next.
        auth = std::make_shared<FixedAuthContext>();
        requests.clear();
    }
    void cleanup() { window.reset(); }

    // Only the pages the operator may open at restricted level or above
    // show; a main menu without one stays disabled.
    void privilegesDecideWhatShows_data()
    {
        QTest::addColumn<Levels>("granted");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("usersSubmenus");
        QTest::addColumn<Pages>("defaultRequest");
        const QString users = "probe::IUsersPage";
        const QString cards = "probe::ICardListPage";
        // One permitted page is enough to enable Users. The list leaves out the users page, and
        // the default request skips it too and goes to the card list.
        QTest::newRow("card list, restricted")
            << Levels{{typeid(probe::ICardListPage)}, AdminPrivilegeAccessLevel::ReadAccess} << QStringList{"Users"}
            << QStringList{cards} << Pages{typeid(probe::ICardListPage)};
        QTest::newRow("users and cards, full")
            << Levels{{typeid(probe::IUsersPage), typeid(probe::ICardListPage)}, AdminPrivilegeAccessLevel::FullAccess}
            << QStringList{"Users"} << QStringList{users, cards} << Pages{typeid(probe::IUsersPage)};
        // An entry with NoAccess must count the same as no entry: nothing is enabled and the
        // default request asks for nothing.
        QTest::newRow("refused: no access recorded")
            << Levels{{typeid(probe::IUsersPage), typeid(probe::IAboutPage)}, AdminPrivilegeAccessLevel::NoAccess}
            << QStringList() << QStringList() << Pages();
        QTest::newRow("refused: nothing recorded")
            << Levels{{}, AdminPrivilegeAccessLevel::FullAccess} << QStringList() << QStringList() << Pages();
        // The default page is the first permitted one, not the first registered one. Settings
        // itself is refused, so its second page, Database, is asked for.
        QTest::newRow("second settings page only")
            << Levels{{typeid(probe::IDatabasePage)}, AdminPrivilegeAccessLevel::ReadAccess} << QStringList{"Settings"}
            << QStringList() << Pages{typeid(probe::IDatabasePage)};
    }
    void privilegesDecideWhatShows()
    {
        QFETCH(Levels, granted);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, usersSubmenus);
        QFETCH(Pages, defaultRequest);
        // With this flag set the single levels would not decide anything. The other tests leave
        // the context as it comes.
        auth->privileges.hasAllPrivileges_ = false;
        for (std::type_index page : granted.pages)
            auth->privileges.levels_.insert(keyOf(page), int(granted.level));
        // Comes after the levels are filled in, so the menu is created with the row's privileges
        // already in place.
        build();
        QStringList shown;
        // A main menu without a permitted page keeps its button and is only disabled, so all six
        // must be found in every row.
        for (const char* name : {"Monitor", "Settings", "Users", "Access control", "Upload", "Help"}) {
            QVERIFY(mainButton(name));
            if (mainButton(name)->isEnabled())
                shown << name;
        }
        QCOMPARE(shown, enabled);
        // Called directly because in most rows Users is disabled and would ignore a click. For a
        // main menu that is shown but has no permitted page the result is an empty list, not an
        // exception.
        structure.menu->setupSubmenu(typeid(menus::UsersMenu));
        QCOMPARE(submenuKeys(), usersSubmenus);
        // The only step here that may ask for a page. The comparison after it also proves that
        // building the menu and filling the list asked for none.
        structure.menu->goToDefaultMainMenu();
        QCOMPARE(requests, defaultRequest);
    }

    void functionKeysArmDigits_data()
    {
        QTest::addColumn<int>("functionKey");
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<Pages>("expected");
        QTest::newRow("F1 1") << int(Qt::Key_F1) << int(Qt::Key_1) << 0 << Pages{typeid(probe::IDashboardPage)};
        // The digit comes in a later turn of the event loop: how long the keys stay armed is the timer's, which
        // a loaded machine stretches, so no row waits within it.
        QTest::newRow("F2 3") << int(Qt::Key_F2) << int(Qt::Key_3) << 0 << Pages{typeid(probe::IBackupPage)};
        QTest::newRow("F6 1") << int(Qt::Key_F6) << int(Qt::Key_1) << 0 << Pages{typeid(probe::IAboutPage)};
        // Only six main menus are shown, so F7 has no menu to open and the digit after it stays
        // without effect.
        QTest::newRow("F7 arms nothing") << int(Qt::Key_F7) << int(Qt::Key_1) << 0 << Pages();
        // The wait of 700 ms outlasts the arming, so the digit has to be ignored although Settings
        // does have a first page.
        QTest::newRow("digit too late") << int(Qt::Key_F2) << int(Qt::Key_1) << 700 << Pages();
        // F3 opens Users, which has two submenus, so 3 points past the end of the list and must
        // ask for nothing.
        QTest::newRow("digit beyond the submenus") << int(Qt::Key_F3) << int(Qt::Key_3) << 0 << Pages();
    }
    void functionKeysArmDigits()
    {
        QFETCH(int, functionKey);
        QFETCH(int, digit);
        QFETCH(int, delayMs);
        QFETCH(Pages, expected);
        build();
        // A digit on its own must do nothing. As this press adds no request, the final comparison
        // sees only what came after the function key.
        QTest::keyClick(window.get(), Qt::Key(digit));
        QCOMPARE(requests, Pages());
        QTest::keyClick(window.get(), Qt::Key(functionKey));
        QTest::qWait(delayMs);
        QTest::keyClick(window.get(), Qt::Key(digit));
        QCOMPARE(requests, expected);
    }

    // Some time after the function key, while its digits are still armed, a
    // digit still picks its submenu. An attempt whose wait a loaded machine
    // stretched past the arming finds the digits gone and tries again.
    void aDigitPressedLaterWithinTheArmingNavigates()
    {
        build();
        // Reads the armed state from the window: the digits count as armed while a shortcut for 3
        // exists below it. The key 3 works because Settings, opened by F2, has three submenus.
        const auto armed = [this] {
            for (QShortcut* shortcut : window->findChildren<QShortcut*>())
                if (shortcut->key() == QKeySequence(Qt::Key_3))
                    return true;
            return false;
        };
        bool pressedArmed = false;
        for (int attempt = 0; attempt < 10 && !pressedArmed; ++attempt) {
            // Drops what an earlier attempt may have asked for, so the last comparison sees the
            // requests of one attempt only.
            requests.clear();
            QTest::keyClick(window.get(), Qt::Key_F2);
            QTest::qWait(100);
            // Sampled right before the digit is sent. An attempt that finds the digits already
            // gone is not counted as a failure but repeated, up to ten times.
            pressedArmed = armed();
            QTest::keyClick(window.get(), Qt::Key_3);
            // Disarmed before the next attempt's key.
            QTRY_VERIFY(!armed());
        }
        QVERIFY2(pressedArmed, "the digits never stayed armed for 100 ms");
        QCOMPARE(requests, Pages{typeid(probe::IBackupPage)});
    }

    void clickRequestsLastOrFirstPage()
    {
        build();
        QPushButton* settings = mainButton("Settings");
        // Nothing of Settings has been shown yet, so the first click asks for its first page. It
        // also disables the button, so the second click is swallowed and a double click gives one
        // request.
        QTest::mouseClick(settings, Qt::LeftButton);
        QTest::mouseClick(settings, Qt::LeftButton);
        QCOMPARE(requests, Pages{typeid(probe::ISettingsPage)});
        QVERIFY(!settings->isEnabled());
        // The button comes back by itself a little later, so the state is polled, not read once.
        QTRY_VERIFY(settings->isEnabled());

        // Makes Backup the last page shown under Settings and then moves on to Users. The next
        // click on Settings has to return to Backup, while Monitor, never visited, starts with its
        // first page.
        structure.menu->onNavigation(typeid(probe::IBackupPage));
        structure.menu->onNavigation(typeid(probe::IUsersPage));
        requests.clear();
        QTest::mouseClick(settings, Qt::LeftButton);
        QTRY_VERIFY(settings->isEnabled());
        QTest::mouseClick(mainButton("Monitor"), Qt::LeftButton);
        // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
        // comma inside the braces. Lists with a single page don't need them.
        QCOMPARE(requests, (Pages{typeid(probe::IBackupPage), typeid(probe::IDashboardPage)}));
    }

    // The list opens on the click itself, whether or not a page follows; the
    // shown page keeps its mark when its own list opens again.
    void clickOpensSubmenuList()
    {
        build();
        QTest::mouseClick(mainButton("Settings"), Qt::LeftButton);
        QCOMPARE(submenuKeys(), (QStringList{"probe::ISettingsPage", "probe::IDatabasePage", "probe::IBackupPage"}));
        QVERIFY(structure.subMenuWrapper->isVisible());
        // The layout holds the frame around each button, not the button, so the position is looked
        // up through the parent widget.
        const int settingsAt = structure.mainMenuLayout->indexOf(mainButton("Settings")->parentWidget());
        QCOMPARE(structure.mainMenuLayout->indexOf(structure.subMenuWrapper), settingsAt + 1);

        QPushButton* database = structure.subMenuLayout->itemAt(1)->widget()->findChild<QPushButton*>();
        // The list has just been opened, so the test waits for the button to be visible before it
        // clicks it.
        QTRY_VERIFY(database->isVisible());
        QTest::mouseClick(database, Qt::LeftButton);
        // The first request comes from the click on Settings, the second from the click on its
        // submenu button.
        QCOMPARE(requests, (Pages{typeid(probe::ISettingsPage), typeid(probe::IDatabasePage)}));

        // Reports the card list as the page shown. Opening the Monitor list afterwards is no
        // navigation, so when Users is opened again its second entry must still be marked: the
        // mark follows onNavigation, not the last click.
        structure.menu->onNavigation(typeid(probe::ICardListPage));
        QTest::mouseClick(mainButton("Monitor"), Qt::LeftButton);
        QCOMPARE(submenuKeys(), (QStringList{"probe::IDashboardPage", "probe::IEventListPage"}));
        QTest::mouseClick(mainButton("Users"), Qt::LeftButton);
        QCOMPARE(submenuStates(), (QStringList{"deselected", "selected"}));
    }

    void navigationMarksSelection()
    {
        build();
        // No button is clicked: reporting the page alone must select its main menu, open the list
        // and mark the entry.
        structure.menu->onNavigation(typeid(probe::IDatabasePage));
        QStringList selected;
        for (const char* name : {"Monitor", "Settings", "Users", "Access control", "Upload", "Help"}) {
            QPushButton* button = mainButton(name);
            const QString state = button->property("state").toString();
            // The frame carries the same state as its button, so both must change together.
            QCOMPARE(button->parentWidget()->property("state").toString(), state);
            if (state == "selected")
                selected << name;
            else
                QCOMPARE(state, QString("deselected"));
        }
        QCOMPARE(selected, QStringList{"Settings"});
        QCOMPARE(submenuKeys(), (QStringList{"probe::ISettingsPage", "probe::IDatabasePage", "probe::IBackupPage"}));
        // The submenus open right below their main menu.
        const int settingsAt = structure.mainMenuLayout->indexOf(mainButton("Settings")->parentWidget());
        QCOMPARE(structure.mainMenuLayout->indexOf(structure.subMenuWrapper), settingsAt + 1);
        QVERIFY(structure.subMenuWrapper->isVisible());
        QCOMPARE(submenuStates(), (QStringList{"deselected", "selected", "deselected"}));

        // A submenu button asks for its page.
        QPushButton* backup = structure.subMenuLayout->itemAt(2)->widget()->findChild<QPushButton*>();
        QTest::mouseClick(backup, Qt::LeftButton);
        // Holds only the click's page, which also shows that onNavigation sends no request of its
        // own.
        QCOMPARE(requests, Pages{typeid(probe::IBackupPage)});
        structure.menu->onNavigation(typeid(probe::IBackupPage));
        // Moving within the same main menu must not add the entries a second time: three stay
        // three, not six.
        QCOMPARE(submenuKeys().size(), 3);
    }

    // A page under a main menu that is not shown (a plug-in's calendar page)
    // leaves the submenu as it was.
    void pageOfAHiddenMainMenuKeepsTheSubmenu()
    {
        build();
        structure.menu->onNavigation(typeid(probe::IDatabasePage));
        // The calendar page belongs to the menu without a button, so there is nothing to select or
        // open, and both the list and the mark stay with Settings.
        structure.menu->onNavigation(typeid(probe::ICalendarPage));
        QCOMPARE(submenuKeys(), (QStringList{"probe::ISettingsPage", "probe::IDatabasePage", "probe::IBackupPage"}));
        QCOMPARE(mainButton("Settings")->property("state").toString(), QString("selected"));
    }

    // A main menu that isn't shown is an error for the caller, unlike a shown one without
    // permitted pages, which yields an empty list.
    void submenuOfUnknownMainMenuThrows()
    {
        build();
        QVERIFY_EXCEPTION_THROWN(structure.menu->setupSubmenu(typeid(menus::AttendanceMenu)), std::runtime_error);
    }

    void uploadButtonColours_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QDateTime>("scheduled");
        QTest::addColumn<QString>("background");
        // Both conditions hold in this row, and the scheduled colour must win. In the other rows a
        // null QDateTime stands for no scheduled upload. The strings are compared exactly,
        // including their uneven spacing.
        QTest::newRow("scheduled wins") << true << QDateTime::currentDateTime()
                                        << "QWidget {background-color : #F46900; }";
        QTest::newRow("pending") << true << QDateTime() << "QWidget { background-color : #FFCA22; }";
        QTest::newRow("nothing") << false << QDateTime() << "QWidget {background-color : rgba(0,0,0,0); }";
    }
    void uploadButtonColours()
    {
        QFETCH(bool, pending);
        QFETCH(QDateTime, scheduled);
        QFETCH(QString, background);
        build();
        QPushButton* upload = mainButton("Upload");
        // The style before any state is set. The colours go in front of it, so it must still be
        // the end of the style sheet afterwards.
        const QString images = upload->styleSheet();
        // First a state that differs from every row, so the row's is drawn.
        structure.menu->setUploadState(
            {!pending, scheduled.isNull() ? QDateTime::currentDateTime() : QDateTime(), false});
        // In the "nothing" row, for instance, the state goes from pending and scheduled to
        // neither, so the plain background has to be drawn anew.
        structure.menu->setUploadState({pending, scheduled, false});
        QVERIFY(upload->styleSheet().startsWith(background));
        QVERIFY(upload->styleSheet().endsWith(images));
        // Dark text on the signal colours.
        QCOMPARE(upload->styleSheet().contains("color: #222425;"), pending || !scheduled.isNull());
        // The hover rule belongs to the plain background only and is left out while a signal
        // colour is shown.
        QCOMPARE(upload->styleSheet().contains(":hover"), !pending && scheduled.isNull());

        // The same state again leaves the style alone but still starts and
        // drops the busy spinner.
        upload->setStyleSheet("untouched");
        structure.menu->setUploadState({pending, scheduled, true});
        // The marker text survives only if the style was not set again. Only the third value,
        // busy, differs from the state before.
        QCOMPARE(upload->styleSheet(), QString("untouched"));
        // The spinner is a child widget of the button. The button has no other child widgets, so a
        // count of zero later means the spinner has been deleted.
        QTRY_VERIFY(upload->findChild<QWidget*>() != nullptr);
        structure.menu->setUploadState({pending, scheduled, false});
        QTRY_COMPARE(upload->findChildren<QWidget*>().size(), 0);
    }

    void helpButtonColour_data()
    {
        QTest::addColumn<bool>("dismissed");
        QTest::addColumn<QString>("background");
        QTest::newRow("hint pending") << false << "QWidget { background-color : #FFCA22; }";
        QTest::newRow("hint dismissed") << true << "QWidget {background-color : rgba(0,0,0,0); }";
    }
    void helpButtonColour()
    {
        QFETCH(bool, dismissed);
        QFETCH(QString, background);
        build();
        // The value says that the hint was dismissed, so false is the case that shows the signal
        // colour.
        structure.menu->setHelpState(dismissed);
        QVERIFY(mainButton("Help")->styleSheet().startsWith(background));
        QCOMPARE(mainButton("Help")->styleSheet().contains("color: #222425;"), !dismissed);
        // The icon registered for Help has to survive the recolouring.
        QVERIFY(mainButton("Help")->styleSheet().contains("url(\":/images/common-icons/operation-undo.png\")"));
        // No attendance menu here: its indicator does nothing.
        structure.menu->setIsAutomatedReportGenerating(true);
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MainMenuTest)
#include "tst_MainMenu.moc"
