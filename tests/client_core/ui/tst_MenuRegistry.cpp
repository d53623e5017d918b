/*
 * Checks the registry that ties menus and pages to their C++ types, and the making of pages
 * through it. initTestCase() fills the static tables once, and the later tests compare against
 * exactly that content and order, so a menu added there changes their expected lists. Look-ups
 * that find nothing answer with typeid(void), an empty name or an empty list, while a refused
 * registration or the creation of an unregistered page throws. Page creation also goes through the
 * static UIFactory::pageBindings.
 */
#include "TestComponents.h"

#include "sarvik/common/ui/PageShortcut.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "ui/UIFactory.h"

#include <QtTest>

#include <algorithm>

using namespace fixtures;
using sarvik::client::UIFactory;
using sarvik::client::core::MenuRegistry;

// The registry's tables live for the process: every test registers types
// of its own.
namespace probe {
// Menus are told apart by type alone, so these structs need no members. This one is registered but
// gets no page, which keeps its submenu list empty.
struct EmptyMenu
{
};
struct PageMenu
{
};
// Never registered as a main menu, so it stands for the unknown menu in refusals and look-ups.
struct LateMenu
{
};
struct KeysMenu
{
};
class IFirstPage : public virtual sarvik::common::IPageBase
{
};
// Used only in a registration that is refused, so its data must still be empty afterwards.
class ISecondPage : public virtual sarvik::common::IPageBase
{
};
class IOrphanPage : public virtual sarvik::common::IPageBase
{
};
// Has neither a registration nor a binding; createSubmenu() must throw for it.
class INeverRegistered : public virtual sarvik::common::IPageBase
{
};
class IKeyOnlyPage : public virtual sarvik::common::IPageBase
{
};
} // namespace probe

namespace {

using Types = std::vector<std::type_index>;

// Gives the message of a thrown std::exception, or a null string when the call returns normally.
// One comparison thus checks both that the call threw and why.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

} // namespace

class MenuRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        using namespace sarvik::client::core;
        // The order of these calls is what getMainMenus() must return. It follows neither the
        // names nor the icon numbers: "Empty" (050) and "Pages" (001) come last, so a registry
        // that sorted by either would fail.
        MenuRegistry::registerMainMenu<MonitorMenu>("Monitor", ":/m/100_w.png", ":/m/100_d.png");
        MenuRegistry::registerMainMenu<SettingsMenu>("Settings", ":/m/200_w.png", ":/m/200_d.png");
        MenuRegistry::registerMainMenu<UsersMenu>("Users", ":/m/300_w.png", ":/m/300_d.png");
        MenuRegistry::registerMainMenu<probe::EmptyMenu>("Empty", ":/m/050_w.png", ":/m/050_d.png");
        MenuRegistry::registerMainMenu<probe::PageMenu>("Pages", ":/m/001_w.png", ":/m/001_d.png");
        // A page can be added only once its main menu is registered; the other way round throws
        // "Main menu not registered".
        MenuRegistry::registerSubMenu<probe::PageMenu, probe::IFirstPage>("First", ":/p/1.png", ":/p/1_s.png");
        MenuRegistry::registerSubMenu<probe::PageMenu, ITestPage>("Test", ":/p/2.png", ":/p/2_s.png");
        MenuRegistry::registerPrivilegeOnlyMenu<probe::KeysMenu>("Keys", ":/m/600_w.png", ":/m/600_d.png");
        MenuRegistry::registerSubMenu<probe::KeysMenu, probe::IKeyOnlyPage>("Key", ":/p/3.png", ":/p/3_s.png");
    }

    // Registration order is menu order; duplicates and orphans are refused
    // and change nothing.
    void registrationOrderAndRefusals()
    {
        using namespace sarvik::client::core;
        // KeysMenu was registered too but is missing here, because privilege-only menus are kept
        // out of this list.
        const Types order{typeid(MonitorMenu), typeid(SettingsMenu), typeid(UsersMenu), typeid(probe::EmptyMenu),
                          typeid(probe::PageMenu)};
        QVERIFY(MenuRegistry::getMainMenus() == order);

        QCOMPARE(errorOf([] { MenuRegistry::registerMainMenu<MonitorMenu>("Again", "", ""); }),
                 QStringLiteral("Main menu already registered"));
        // The refused second registration must not have replaced the name "Monitor" with "Again".
        QCOMPARE(MenuRegistry::getMainMenuData(typeid(MonitorMenu)).name, QStringLiteral("Monitor"));
        QCOMPARE(errorOf([] { MenuRegistry::registerSubMenu<probe::LateMenu, probe::ISecondPage>("S", "", ""); }),
                 QStringLiteral("Main menu not registered"));
        // IFirstPage already belongs to PageMenu. A page has one main menu at most, which is what
        // lets getMainMenuForSubMenu() give a single answer.
        QCOMPARE(errorOf([] { MenuRegistry::registerSubMenu<MonitorMenu, probe::IFirstPage>("F", "", ""); }),
                 QStringLiteral("Submenu already registered"));
        QVERIFY(MenuRegistry::getMainMenus() == order);
        // Both kinds of main menu share one rule: a type registered as either kind can't be
        // registered again as privilege-only.
        QCOMPARE(errorOf([] { MenuRegistry::registerPrivilegeOnlyMenu<probe::KeysMenu>("Again", "", ""); }),
                 QStringLiteral("Main menu already registered"));
        QCOMPARE(errorOf([] { MenuRegistry::registerPrivilegeOnlyMenu<MonitorMenu>("Again", "", ""); }),
                 QStringLiteral("Main menu already registered"));
        QVERIFY(MenuRegistry::getMainMenus() == order);
        QVERIFY(MenuRegistry::getSubMenus(typeid(MonitorMenu)).empty());
        QVERIFY(MenuRegistry::getSubMenuData(typeid(probe::ISecondPage)).name.isEmpty());
    }

    void lookUps()
    {
        const Types pages{typeid(probe::IFirstPage), typeid(ITestPage)};
        QVERIFY(MenuRegistry::getSubMenus(typeid(probe::PageMenu)) == pages);
        QVERIFY(MenuRegistry::getSubMenus(typeid(probe::EmptyMenu)).empty());
        QVERIFY(MenuRegistry::getSubMenus(typeid(probe::LateMenu)).empty());

        const auto data = MenuRegistry::getSubMenuData(typeid(probe::IFirstPage));
        QCOMPARE(data.name, QStringLiteral("First"));
        QCOMPARE(data.selectedIcon, QStringLiteral(":/p/1_s.png"));
        // The privilege key is the class name without its namespace: probe::IFirstPage gives
        // "IFirstPage".
        QCOMPARE(data.privilege.getKey(), QStringLiteral("IFirstPage"));
        QCOMPARE(data.accessLevelNames.value(2), QStringLiteral("Full access"));
        QVERIFY(MenuRegistry::getMainMenuData(typeid(probe::LateMenu)).name.isEmpty());

        QCOMPARE(MenuRegistry::getMainMenuForSubMenu(typeid(ITestPage)), std::type_index(typeid(probe::PageMenu)));
        // A main menu is not a submenu of anything, so even a registered one answers typeid(void),
        // just like the unregistered page below.
        QCOMPARE(MenuRegistry::getMainMenuForSubMenu(typeid(probe::PageMenu)), std::type_index(typeid(void)));
        QCOMPARE(MenuRegistry::getMainMenuForSubMenu(typeid(probe::IOrphanPage)), std::type_index(typeid(void)));
        QVERIFY(!MenuRegistry::isSubmenuOutsideMenuStructure(typeid(ITestPage)));
    }

    // A privilege-only menu: listed for privileges after the shown ones, never among the shown menus.
    void privilegeOnlyMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("shown");
        QTest::newRow("shown") << "sarvik::client::core::MonitorMenu" << true;
        QTest::newRow("privilege only") << "probe::KeysMenu" << false;
    }
    void privilegeOnlyMenus()
    {
        QFETCH(QString, menu);
        QFETCH(bool, shown);
        const std::type_index type = MenuRegistry::getIndexByName(menu);
        const Types shownMenus = MenuRegistry::getMainMenus();
        const Types privilegeMenus = MenuRegistry::getPrivilegeMenus();
        // QCOMPARE wants the same type on both sides, hence the long literals to match the count.
        // A count of 1 also rules out a menu listed twice.
        QCOMPARE(std::count(shownMenus.begin(), shownMenus.end(), type), shown ? 1L : 0L);
        QCOMPARE(std::count(privilegeMenus.begin(), privilegeMenus.end(), type), 1L);
        QCOMPARE(MenuRegistry::isPrivilegeOnlyMenu(type), !shown);
        Types expected = shownMenus;
        // KeysMenu is the only privilege-only menu, so the full list is the five shown menus
        // followed by it, whichever row is running.
        expected.push_back(typeid(probe::KeysMenu));
        QVERIFY(privilegeMenus == expected);
        if (!shown) {
            QVERIFY(MenuRegistry::getSubMenus(type) == Types{typeid(probe::IKeyOnlyPage)});
            QCOMPARE(MenuRegistry::getMainMenuForSubMenu(typeid(probe::IKeyOnlyPage)), type);
            QCOMPARE(MenuRegistry::getSubMenuData(typeid(probe::IKeyOnlyPage)).privilege.getKey(),
                     QStringLiteral("IKeyOnlyPage"));
        }
    }

    // Stored page types may name pages this build no longer registers:
    // they are skipped, never an exception.
    void menuKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("known");
        QTest::newRow("page") << "probe::IFirstPage" << true;
        QTest::newRow("main menu") << "sarvik::client::core::MonitorMenu" << true;
        // Keys are matched as a whole: the "class " prefix that some compilers put into type names
        // is not stripped, so this key is unknown although the page is registered.
        QTest::newRow("with class prefix") << "class probe::IFirstPage" << false;
        QTest::newRow("never registered") << "sarvik::common::IGonePage" << false;
    }
    void menuKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, known);
        // The expected warning has to be announced before the look-up that logs it. Each
        // announcement covers one message, so it is repeated before the second look-up below.
        if (!known)
            QTest::ignoreMessage(QtWarningMsg, qPrintable("Unknown menu key skipped: " + key));
        const std::type_index type = MenuRegistry::getIndexByName(key);
        QCOMPARE(type != std::type_index(typeid(void)), known);

        sarvik::db::SavedPage saved;
        saved.setPageType(key);
        if (!known)
            QTest::ignoreMessage(QtWarningMsg, qPrintable("Unknown menu key skipped: " + key));
        // The same look-up is handed over as a function, so an unknown key ends in an empty
        // optional here instead of typeid(void).
        const auto shortcut = sarvik::common::PageShortcut::fromState(saved, &MenuRegistry::getIndexByName);
        QCOMPARE(shortcut.has_value(), known);
        if (shortcut)
            QCOMPARE(shortcut->pageType, type);
    }

    void createSubmenu()
    {
        // Bindings are static and stay in place after this test. The extra arguments of
        // createSubmenu() arrive packed in one tuple, here with the map as its only element, and
        // the cast must name exactly that tuple type or it throws.
        UIFactory::pageBindings[typeid(ITestPage)] = [](const qorb::any& args) {
            auto* page = new TestPage;
            page->setObjectName(
                std::get<0>(qorb::any_cast<std::tuple<QMap<QString, QVariant>>>(args)).value("name").toString());
            return page;
        };
        // A binding that builds a page of another interface.
        UIFactory::pageBindings[typeid(probe::IFirstPage)] = [](const qorb::any&) { return new TestPage; };

        const QMap<QString, QVariant> args{{"name", "made"}};
        auto page = MenuRegistry::createSubmenu(typeid(ITestPage), sarvik::db::SavedPage(), args);
        QVERIFY(page);
        QCOMPARE(page->widget()->objectName(), QStringLiteral("made"));
        // IFirstPage is registered and bound, but the TestPage built for it does not implement
        // that interface, so the result is null and not an exception.
        QVERIFY(!MenuRegistry::createSubmenu(typeid(probe::IFirstPage), sarvik::db::SavedPage(), args));

        QCOMPARE(errorOf([&] {
                     MenuRegistry::createSubmenu(typeid(probe::INeverRegistered), sarvik::db::SavedPage(), args);
                 }),
                 QStringLiteral("Submenu not registered: probe::INeverRegistered"));
        // The page is released first, then any deleteLater() it caused is carried out by hand,
        // because no event loop runs before the test ends.
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(MenuRegistryTest)
#include "tst_MenuRegistry.moc"
