/*
 * Fills the menu registry with the main menus and the pages below them. Two helpers turn a title
 * and a short image name into the registry's arguments, so that registerMainMenus() reads as a
 * table: the main menus first, then a row for each page, and last the worktime menu, which goes in
 * through a call of its own. Menus and pages are named as template arguments only, and no page is
 * built here. The pages themselves are bound to their classes in registerPageBindings(), under the
 * same interface types.
 */
#include "registration/Registrations.h"

#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"

#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IDatabasePage.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IHelpPage.h"
#include "sarvik/common/ui/IInterlockPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/common/ui/ISoftwareUpgradePage.h"
#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/common/ui/IUploadHistoryPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/common/ui/IWorktimeProfilesPage.h"
#include "sarvik/common/ui/IActivityCodesPage.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

using core::MenuRegistry;

// The ":/" prefix makes this a path into Qt's compiled-in resources, not the disk. The helpers
// append the image name directly, so the closing slash has to stay.
const QString iconFolder = QStringLiteral(":/images/menu_icons/");

// The button images of a main menu are "<number>_w" (enabled) and
// "<number>_d" (disabled).
template <typename Menu>
void mainMenu(const char* name, const char* number)
{
    // For the number "100" this gives ":/images/menu_icons/100", and the two images become
    // "100_w.png" and "100_d.png" in that folder. A new main menu therefore needs both files.
    const QString base = iconFolder + QLatin1String(number);
    // The name arrives as a plain char literal because QT_TRANSLATE_NOOP hands its text back
    // unchanged. It is decoded as Latin-1, so a title with characters beyond that set would be
    // garbled.
    MenuRegistry::registerMainMenu<Menu>(QString::fromLatin1(name), base + QStringLiteral("_w.png"),
                                         base + QStringLiteral("_d.png"));
}

// A submenu's image while hovered or selected is its image's name with "_s".
template <typename Menu, typename Page>
void submenu(const char* name, const char* image)
{
    // Unlike a main menu's number, the image carries its subfolder and has no suffix in its normal
    // state: "01_monitor/101" gives "01_monitor/101.png" and, when hovered or selected,
    // "01_monitor/101_s.png".
    const QString base = iconFolder + QLatin1String(image);
    MenuRegistry::registerSubMenu<Menu, Page>(QString::fromLatin1(name), base + QStringLiteral(".png"),
                                              base + QStringLiteral("_s.png"));
}

} // namespace

// The titles are stored untranslated and shown in the "MenuRegistry"
// context. The page types are the keys that saved pages store: renaming an
// interface loses the operators' saved pages of it.
void registerMainMenus()
{
    using namespace core;
    using namespace sarvik::common;

    // The macro must stay around each literal: it is what lets Qt's lupdate tool find the title,
    // and its context has to be the one used for the later look-up. A title passed through a
    // variable would not be collected for translation.
    mainMenu<MonitorMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Monitor"), "100");
    mainMenu<SettingsMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Settings"), "200");
    mainMenu<UsersMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Users"), "300");
    mainMenu<AccessControlMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Access control"), "400");
    mainMenu<UploadMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Upload"), "800");
    mainMenu<HelpMenu>(QT_TRANSLATE_NOOP("MenuRegistry", "Help"), "900");

    // The first template argument decides which main menu the page comes under. The image folder
    // has no say in that, so moving a page to another menu means changing the type, not the path.
    submenu<MonitorMenu, IDashboardPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Dashboard"), "01_monitor/101");
    submenu<MonitorMenu, IMonitoringPageVexa>(QT_TRANSLATE_NOOP("MenuRegistry", "Monitoring"), "01_monitor/102");
    submenu<MonitorMenu, IDoorsAndMapsPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Doors and maps"), "01_monitor/103");
    submenu<MonitorMenu, IEventListPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Event list"), "01_monitor/104");
    submenu<SettingsMenu, ISettingsPage>(QT_TRANSLATE_NOOP("MenuRegistry", "System settings"), "02_settings/201");
    submenu<SettingsMenu, IControllersPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Controllers"), "02_settings/202");
    // The numbers serve here only to form image paths. Gaps, such as the one between 202 and 205,
    // need no filling.
    submenu<SettingsMenu, IOperatorsPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Operators"), "02_settings/205");
    submenu<SettingsMenu, IDatabasePage>(QT_TRANSLATE_NOOP("MenuRegistry", "Database"), "02_settings/206");
    submenu<UsersMenu, IUsersAndDepartmentsPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Users and departments"),
                                                 "03_users/301");
    submenu<UsersMenu, ICardListPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Card list"), "03_users/303");
    submenu<AccessControlMenu, IAccessGroupsPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Access groups"),
                                                  "04_access_control/401");
    submenu<AccessControlMenu, ITimeProfilePage>(QT_TRANSLATE_NOOP("MenuRegistry", "Time profiles"),
                                                 "04_access_control/403");
    submenu<AccessControlMenu, IAccessPrivilegesPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Access privileges"),
                                                      "04_access_control/404");
    submenu<AccessControlMenu, IAccessMapPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Access map"),
                                               "04_access_control/405");
    submenu<AccessControlMenu, IDoorProfilePage>(QT_TRANSLATE_NOOP("MenuRegistry", "Door profiles"),
                                                 "04_access_control/406");
    submenu<AccessControlMenu, IInterlockPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Interlock"), "04_access_control/407");
    // Its images lie with the advanced control ones.
    submenu<AccessControlMenu, IAntiPassbackPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Anti-passback"),
                                                  "05_advanced_control/501");
    // The main menu above has the same source text in the same context, so both share one
    // translation and cannot be worded differently without changing one of the texts.
    submenu<UploadMenu, IUploadPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Upload"), "08_upload/801");
    submenu<UploadMenu, IUploadHistoryPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Upload history"), "08_upload/802");
    submenu<HelpMenu, IHelpPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Manual"), "09_help/901");
    // Its images lie with the additional ones.
    submenu<HelpMenu, ISoftwareUpgradePage>(QT_TRANSLATE_NOOP("MenuRegistry", "Software upgrade"), "07_additional/701");
    submenu<HelpMenu, IAboutPage>(QT_TRANSLATE_NOOP("MenuRegistry", "About"), "09_help/902");

    // Worktime: its pages are privilege keys only for now; operator groups are given levels on them, the main
    // menu and the settings finder never show them.
    MenuRegistry::registerPrivilegeOnlyMenu<AttendanceMenu>(
        QString::fromLatin1(QT_TRANSLATE_NOOP("MenuRegistry", "Worktime")), iconFolder + QStringLiteral("600_w.png"),
        iconFolder + QStringLiteral("600_d.png"));
    // These rows use the same helper as the visible pages, so their images follow the same "_s"
    // rule. registerPageBindings() has no rows for these four interfaces: they are known to the
    // menu registry but cannot be built through the page table filled there.
    submenu<AttendanceMenu, ICalendarPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Calendar"), "06_worktime/601");
    submenu<AttendanceMenu, IWorktimeProfilesPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Worktime profiles"),
                                                   "06_worktime/602");
    submenu<AttendanceMenu, IBasicReportsPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Basic reports"), "06_worktime/603");
    submenu<AttendanceMenu, IActivityCodesPage>(QT_TRANSLATE_NOOP("MenuRegistry", "Activity codes"), "06_worktime/604");
}

} // namespace sarvik::client
