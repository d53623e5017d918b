/*
 * Checks the menu registry after registerMainMenus has filled it once for all the tests here. A
 * table of expected menus is compared with what the registry reports, forwards from menu to pages
 * and backwards from a page or a stored name to its menu. Further tests cover the settings finder,
 * which reads the same registry, the refusal of conflicting registrations, and the building of a
 * page through a temporary entry in UIFactory's page bindings. Tests that touch shared state have
 * to leave it as they found it.
 */
#include "TestComponents.h"

#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

#include "chrome/SettingsFinderModel.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"

#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/ISoftwareUpgradePage.h"
#include "sarvik/db/SavedPage.h"

#include <QImage>
#include <QtTest>

using namespace sarvik::client;
using core::MenuRegistry;

namespace {

// Turns types into their qualified names, so that a failed comparison shows readable text and a
// renamed type is noticed.
QStringList keysOf(const std::vector<std::type_index>& types)
{
    QStringList keys;
    for (const std::type_index& type : types)
        keys << QString::fromStdString(typeNameOf(type));
    return keys;
}

// Returns the message of a runtime_error, or an empty string when the call goes through. An
// exception of another kind is not caught and fails the test.
QString errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// An image the menu shows: present and drawable.
bool drawable(const QString& path)
{
    return !QImage(path).isNull();
}

// The about page as a bare page, built through the provider protocol.
class AboutProbe : public fixtures::TestPage, public sarvik::common::IAboutPage
{
public:
    // Takes the page arguments and nothing else, which matches the empty service list it is
    // constructed with below. Inside the initialiser the moved name is the parameter, not the
    // member.
    explicit AboutProbe(registration::PageArguments arguments) : arguments(std::move(arguments)) {}
    void setVersion(const QString&) override {}
    registration::PageArguments arguments;
};

// Serves only as a type that the registry does not know as a main menu.
struct NeverRegisteredMenu
{
};

} // namespace

class tst_MainMenuRegistration : public QObject
{
    Q_OBJECT

private slots:
    // The registry is static, so one registration serves every test below, and a second one would
    // be refused.
    void initTestCase() { registerMainMenus(); }

    void menusInOrder_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("submenus");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("shown");

        const QString common = QStringLiteral("sarvik::common::");
        // Puts the common namespace before each interface name: "IHelpPage" becomes
        // "sarvik::common::IHelpPage", the form in which keysOf reports it.
        const auto pages = [&common](const QStringList& interfaces) {
            QStringList keys;
            for (const QString& name : interfaces)
                keys << common + name;
            return keys;
        };
        QTest::newRow("monitor") << 0 << "MonitorMenu"
                                 << "Monitor"
                                 << pages({"IDashboardPage", "IMonitoringPageVexa", "IDoorsAndMapsPage",
                                           "IEventListPage"})
                                 << QStringList{"Dashboard", "Monitoring", "Doors and maps", "Event list"} << true;
        QTest::newRow("settings") << 1 << "SettingsMenu"
                                  << "Settings"
                                  << pages({"ISettingsPage", "IControllersPage", "IOperatorsPage", "IDatabasePage"})
                                  << QStringList{"System settings", "Controllers", "Operators", "Database"} << true;
        QTest::newRow("users") << 2 << "UsersMenu"
                               << "Users" << pages({"IUsersAndDepartmentsPage", "ICardListPage"})
                               << QStringList{"Users and departments", "Card list"} << true;
        QTest::newRow("access control") << 3 << "AccessControlMenu"
                                        << "Access control"
                                        << pages({"IAccessGroupsPage", "ITimeProfilePage", "IAccessPrivilegesPage",
                                                  "IAccessMapPage", "IDoorProfilePage", "IInterlockPage",
                                                  "IAntiPassbackPage"})
                                        << QStringList{"Access groups", "Time profiles", "Access privileges",
                                                       "Access map",    "Door profiles", "Interlock",
                                                       "Anti-passback"}
                                        << true;
        QTest::newRow("upload") << 4 << "UploadMenu"
                                << "Upload" << pages({"IUploadPage", "IUploadHistoryPage"})
                                << QStringList{"Upload", "Upload history"} << true;
        QTest::newRow("help") << 5 << "HelpMenu"
                              << "Help" << pages({"IHelpPage", "ISoftwareUpgradePage", "IAboutPage"})
                              << QStringList{"Manual", "Software upgrade", "About"} << true;
        // Privilege keys only: the operator groups give levels on them, no menu shows them.
        QTest::newRow("worktime") << 6 << "AttendanceMenu"
                                  << "Worktime"
                                  << pages({"ICalendarPage", "IWorktimeProfilesPage", "IBasicReportsPage",
                                            "IActivityCodesPage"})
                                  << QStringList{"Calendar", "Worktime profiles", "Basic reports", "Activity codes"}
                                  << false;
    }
    // Position, title, images and submenus of each main menu; the keys are
    // the names stored in saved pages, so they are compared as text.
    void menusInOrder()
    {
        QFETCH(int, position);
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QStringList, submenus);
        QFETCH(QStringList, names);
        QFETCH(bool, shown);

        const auto menus = MenuRegistry::getPrivilegeMenus();
        // indexOf gives -1 for a menu that is not there, so the test ends here before at(position)
        // is reached with a wrong place.
        QCOMPARE(keysOf(menus).indexOf("sarvik::client::core::" + menu), position);
        const std::type_index type = menus.at(position);
        // A menu is either shown or privilege-only: the two lists have to agree, with the main
        // menus leaving out just the privilege-only one.
        QCOMPARE(MenuRegistry::isPrivilegeOnlyMenu(type), !shown);
        QCOMPARE(keysOf(MenuRegistry::getMainMenus()).contains("sarvik::client::core::" + menu), shown);
        const core::MainMenuData data = MenuRegistry::getMainMenuData(type);
        QCOMPARE(data.name, name);
        QVERIFY2(drawable(data.icon), qPrintable(data.icon));
        QVERIFY2(drawable(data.disabledIcon), qPrintable(data.disabledIcon));
        QVERIFY(data.icon != data.disabledIcon);

        const auto pages = MenuRegistry::getSubMenus(type);
        // Comparing the whole list first also proves that there are as many pages as expected
        // keys, which the loop's indexing by i relies on.
        QCOMPARE(keysOf(pages), submenus);
        for (int i = 0; i < int(pages.size()); ++i) {
            const core::SubmenuData page = MenuRegistry::getSubMenuData(pages.at(i));
            QCOMPARE(page.name, names.at(i));
            QVERIFY2(drawable(page.icon), qPrintable(page.icon));
            // The selected image is named after the plain one: "x.png" goes with "x_s.png". The
            // replacement works on a copy, because QString::replace changes the string it is
            // called on.
            QCOMPARE(page.selectedIcon, QString(page.icon).replace(".png", "_s.png"));
            QVERIFY2(drawable(page.selectedIcon), qPrintable(page.selectedIcon));
            QCOMPARE(page.privilege, sarvik::common::Privilege(pages.at(i)));
            QCOMPARE(page.accessLevelNames,
                     (QHash<int, QString>{{0, "No access"}, {1, "Restricted access"}, {2, "Full access"}}));
            // The way back: the page leads to its menu, and its stored name leads to the same type
            // again.
            QCOMPARE(MenuRegistry::getMainMenuForSubMenu(pages.at(i)), type);
            QVERIFY(!MenuRegistry::isSubmenuOutsideMenuStructure(pages.at(i)));
            QCOMPARE(MenuRegistry::getIndexByName(submenus.at(i)), pages.at(i));
        }
        QCOMPARE(MenuRegistry::getIndexByName("sarvik::client::core::" + menu), type);
    }

    void onlySixMenus()
    {
        QCOMPARE(MenuRegistry::getMainMenus().size(), size_t(6));
        // The six shown menus and AttendanceMenu, which carries privileges only.
        QCOMPARE(MenuRegistry::getPrivilegeMenus().size(), size_t(7));
        // The expected warning has to be announced before the call, and the test fails if it does
        // not come. A name without its namespace is no key, and the answer for an unknown key is
        // the type void.
        QTest::ignoreMessage(QtWarningMsg, "Unknown menu key skipped: IDashboardPage");
        QCOMPARE(MenuRegistry::getIndexByName("IDashboardPage"), std::type_index(typeid(void)));
    }

    // The settings finder offers the shown menus' pages, never the privilege-only ones.
    void theFinderOffersOnlyShownPages()
    {
        SettingsFinderModel finder;
        QStringList titles;
        for (int row = 0; row < finder.rowCount(); ++row)
            titles << finder.index(row, 0).data(SettingsFinderModel::TitleRole).toString();
        // The shown menus have 4 + 4 + 2 + 7 + 2 + 3 = 22 pages; with the four privilege-only
        // pages it would be 26.
        QCOMPARE(titles.size(), 22);
        QVERIFY(titles.contains("Operators"));
        for (const QString& hidden : QStringList{"Calendar", "Worktime profiles", "Basic reports", "Activity codes"})
            QVERIFY2(!titles.contains(hidden), qPrintable(hidden));
    }

    // Registering again changes nothing.
    void conflictsAreRefused()
    {
        QCOMPARE(errorOf([] { MenuRegistry::registerMainMenu<core::MonitorMenu>("Monitor", "", ""); }),
                 QStringLiteral("Main menu already registered"));
        // The dashboard already belongs to MonitorMenu, and a page can have one main menu only, so
        // HelpMenu cannot claim it.
        QCOMPARE(
            errorOf([] { MenuRegistry::registerSubMenu<core::HelpMenu, sarvik::common::IDashboardPage>("", "", ""); }),
            QStringLiteral("Submenu already registered"));
        QCOMPARE(errorOf([] { MenuRegistry::registerSubMenu<NeverRegisteredMenu, fixtures::ITestPage>("", "", ""); }),
                 QStringLiteral("Main menu not registered"));
        // The refused calls must leave no trace: the counts stay, the dashboard keeps its menu,
        // and the test page, refused for want of a main menu, is not left half registered.
        QCOMPARE(MenuRegistry::getMainMenus().size(), size_t(6));
        QCOMPARE(MenuRegistry::getSubMenus(typeid(core::HelpMenu)).size(), size_t(3));
        QCOMPARE(MenuRegistry::getMainMenuForSubMenu(typeid(sarvik::common::IDashboardPage)),
                 std::type_index(typeid(core::MonitorMenu)));
        QCOMPARE(MenuRegistry::getMainMenuForSubMenu(typeid(fixtures::ITestPage)), std::type_index(typeid(void)));
    }

    // A submenu's page comes from its page provider, with the arguments in
    // the tuple every page provider takes.
    void submenuBuildsItsPage()
    {
        // The bindings are shared by the whole process, so this entry is put in for one call and
        // erased before the first check; a failing check returns at once and would otherwise leave
        // it behind.
        UIFactory::pageBindings[typeid(sarvik::common::IAboutPage)] = [](const qorb::any& pack) {
            // The pack must hold a tuple with the page arguments as its single element. The empty
            // service list means that nothing is looked up in an injector.
            return registration::construct<AboutProbe, std::tuple<registration::PageArguments>>(
                pack, registration::Services<>());
        };
        const registration::PageArguments arguments{{"section", "licence"}};
        auto page = MenuRegistry::createSubmenu(typeid(sarvik::common::IAboutPage), sarvik::db::SavedPage(), arguments);
        UIFactory::pageBindings.erase(typeid(sarvik::common::IAboutPage));
        // Gives null if another page was built, so the next check guards the uses after it.
        auto* about = dynamic_cast<AboutProbe*>(page.get());
        QVERIFY(about);
        QCOMPARE(about->arguments, arguments);
        QVERIFY(about->initialized);
        page.reset();
        // Qt handles deferred deletions in an event loop, and none is running here. Sending them
        // by hand lets a page released with deleteLater go before the test ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(tst_MainMenuRegistration)
#include "tst_MainMenuRegistration.moc"
