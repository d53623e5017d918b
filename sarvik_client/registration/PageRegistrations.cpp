/*
 * Tells the UI factory how to build each page of the program. Every row stores a function in
 * UIFactory::pageBindings under the type of the page's interface; nothing is looked up or
 * constructed while the table is filled. When a page is opened, that function unpacks the page
 * arguments, fetches the session's bundle, the task service and the row's services from the
 * injector, and calls the constructor with them. A row is thus a description of a constructor
 * call, and has to change together with the constructor it describes.
 */
#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

#include "accesscontrol/AccessGroupsPage.h"
#include "accesscontrol/AntiPassbackPageVexa.h"
#include "accesscontrol/DoorProfilePage.h"
#include "accesscontrol/TimeProfilePage.h"
#include "accesscontrol/AccessPrivilegesPage.h"
#include "accesscontrol/AccessMapPage.h"
#include "accesscontrol/InterlockPage.h"
#include "help/AboutPageVexa.h"
#include "monitor/DashboardPageVexa.h"
#include "help/SoftwareUpgradePage.h"
#include "help/TempHelpPage.h"
#include "monitor/MonitoringPageVexa.h"
#include "monitor/EventListPageVexa.h"
#include "session/IAlertsManager.h"
#include "session/ITaskRegistry.h"
#include "session/IFileDialogHandler.h"
#include "settings/ControllersPage.h"
#include "upload/UploadHistoryPage.h"
#include "upload/UploadPage.h"
#include "users/CardListPageVexa.h"
#include "users/UsersAndDepartmentsPage.h"

#include "sarvik/common/AsyncTaskService.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/IAccessGroupsPage.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IControllersPage.h"
#include "sarvik/common/ui/IDashboardPage.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IHelpPage.h"
#include "sarvik/common/ui/IInterlockPage.h"
#include "sarvik/common/ui/ISoftwareUpgradePage.h"
#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/common/ui/IUploadHistoryPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
// Doors and maps
#include "monitor/DoorsAndMapsPage.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"

// Database page
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/ui/IDatabasePage.h"
#include "settings/TempDatabasePage.h"
// Operators
#include "settings/OperatorsPage.h"
#include "sarvik/common/ui/IOperatorsPage.h"
// System settings
#include "settings/SettingsPage.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ui/ISettingsPage.h"

#include <type_traits>

namespace sarvik::client {

using namespace registration;

// The container binds the task service once; both keys the pages ask by
// reach that binding only while they name one type.
static_assert(std::is_same_v<sarvik::common::AsyncTaskService, qorb::common::AsyncTaskService>,
              "bind sarvik::common::AsyncTaskService of its own");

// One row per page: interface, class built, the key of its task service
// (sarvik::common::AsyncTaskService or qorb::common::AsyncTaskService),
// then its own services in the constructor's order. Every page takes the
// session's bundle and the task service first and its page arguments last.
// Each interface here is also a submenu (MainMenuRegistrations.cpp).
void registerPageBindings()
{
    // Traced through construct(), this row ends in new AccessGroupsPage(bundle, task service,
    // access control service, entity signal service, page arguments). The services arrive as
    // shared pointers to their interfaces, so a swapped pair of unrelated types does not compile.
    // Plain common:: means sarvik::common inside this namespace, which is why the task service's
    // key is written with qorb:: in front.
    bindPage<common::IAccessGroupsPage, AccessGroupsPage, qorb::common::AsyncTaskService,
             Proxy<common::IAccessControlAPIService>, Proxy<common::IEntitySignalService>>();
    // With no services of its own, the page is constructed from just three arguments: the bundle,
    // the task service and the page arguments.
    bindPage<common::IAccessPrivilegesPage, AccessPrivilegesPage, qorb::common::AsyncTaskService>();
    // The interface and the class are tied together by this row alone. The compiler checks that
    // the class converts to IPageBase, not that it implements the interface named beside it, so a
    // mixed-up pair can go unnoticed until the page is opened.
    bindPage<common::IAntiPassbackPage, AntiPassbackPageVexa, qorb::common::AsyncTaskService,
             Proxy<common::IAdvancedControlAPIService>>();
    // Proxy and Unnamed differ only in the tag used for the look-up; the constructor sees a shared
    // pointer to the interface either way. A wrong tag therefore compiles, and shows up only when
    // the page is built and the injector is asked for a different binding.
    bindPage<common::IAccessMapPage, AccessMapPage, qorb::common::AsyncTaskService,
             Proxy<common::IAccessControlAPIService>, Proxy<common::IUploadAPIService>, Proxy<common::ISettingsService>,
             Unnamed<core::IFileDialogHandler>>();
    // The file dialog handler is a client service, so it is asked for without the proxy tag, while
    // the two backend services before it are reached through their facades.
    bindPage<common::ICardListPage, CardListPageVexa, qorb::common::AsyncTaskService, Proxy<common::IUsersAPIService>,
             Proxy<common::IMonitorAPIService>, Unnamed<core::IFileDialogHandler>>();
    // The entity signal service comes first here but last in the access groups row. There is no
    // common order among the rows: each follows its own constructor.
    bindPage<common::IControllersPage, ControllersPage, qorb::common::AsyncTaskService,
             Proxy<common::IEntitySignalService>, Proxy<common::ISettingsAPIService>,
             Proxy<common::IUploadAPIService>>();
    // The interface's Arguments must be exactly one PageArguments map, which bindPage() asserts. A
    // page that needs another value gets it as a further entry of that map, not as a further
    // constructor argument.
    bindPage<common::ITimeProfilePage, TimeProfilePage, qorb::common::AsyncTaskService,
             Proxy<common::IAccessControlAPIService>, Proxy<common::IEntitySignalService>>();
    bindPage<common::IDoorProfilePage, DoorProfilePage, qorb::common::AsyncTaskService,
             Proxy<common::IAccessControlAPIService>>();
    bindPage<common::IInterlockPage, InterlockPage, qorb::common::AsyncTaskService,
             Proxy<common::IAdvancedControlAPIService>>();
    // The function stored by a row runs anew for each page built, so the services are fetched at
    // that moment. The rows can therefore be entered before any service exists.
    bindPage<common::IUploadHistoryPage, UploadHistoryPage, qorb::common::AsyncTaskService,
             Proxy<common::IUploadAPIService>>();
    bindPage<common::IUploadPage, UploadPage, qorb::common::AsyncTaskService, Proxy<common::IEntitySignalService>,
             Proxy<common::IUploadAPIService>>();
    // Three services of its own bring this constructor to six arguments: two common ones in front,
    // these three, and the page arguments at the end.
    bindPage<common::IUsersAndDepartmentsPage, UsersAndDepartmentsPage, qorb::common::AsyncTaskService,
             Proxy<common::IUsersAPIService>, Proxy<common::IEntitySignalService>, Unnamed<core::IFileDialogHandler>>();
    // This row names the task service by its sarvik key. Because of the static_assert above, that
    // is the same type as the qorb key of the other rows, and so the same binding in the
    // container.
    bindPage<common::IHelpPage, TempHelpPage, sarvik::common::AsyncTaskService>();
    bindPage<common::ISoftwareUpgradePage, SoftwareUpgradePage, qorb::common::AsyncTaskService,
             Proxy<common::IAdditionalAPIService>>();
    bindPage<common::IAboutPage, AboutPageVexa, sarvik::common::AsyncTaskService>();
    // -- dashboard --
    bindPage<common::IDashboardPage, DashboardPageVexa, qorb::common::AsyncTaskService,
             Proxy<common::IMonitorAPIService>, Proxy<common::ISettingsService>, Proxy<common::ISettingsAPIService>,
             Proxy<common::IUploadAPIService>, Unnamed<core::IAlertsManager>>();
    // Monitoring
    bindPage<common::IMonitoringPageVexa, MonitoringPageVexa, qorb::common::AsyncTaskService,
             Proxy<common::IMonitorAPIService>, Proxy<common::IEntitySignalService>>();
    // Doors and maps
    bindPage<common::IDoorsAndMapsPage, DoorsAndMapsPage, qorb::common::AsyncTaskService,
             Proxy<common::IMonitorAPIService>, Proxy<common::IEntitySignalService>>();
    // Event list
    bindPage<common::IEventListPage, EventListPageVexa, qorb::common::AsyncTaskService,
             Proxy<common::IMonitorAPIService>, Proxy<common::IAdditionalAPIService>, Unnamed<core::ITaskRegistry>,
             Unnamed<core::IFileDialogHandler>>();
    // Database page
    bindPage<common::IDatabasePage, TempDatabasePage, qorb::common::AsyncTaskService,
             Proxy<common::IDatabaseControlService>, Unnamed<core::IFileDialogHandler>>();
    // Operators
    bindPage<common::IOperatorsPage, OperatorsPage, qorb::common::AsyncTaskService, Proxy<common::ISettingsAPIService>,
             Proxy<common::IEntitySignalService>, Unnamed<core::IFileDialogHandler>>();
    // System settings
    bindPage<common::ISettingsPage, SettingsPage, qorb::common::AsyncTaskService, Proxy<common::ISettingsService>>();
}

} // namespace sarvik::client
