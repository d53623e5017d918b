#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

#include "accesscontrol/AccessPrivilegeTab.h"
#include "accesscontrol/AntiPassbackControllersTab.h"
#include "accesscontrol/DoorProfilesTab.h"
#include "accesscontrol/DoorsTab.h"
#include "accesscontrol/InterlockControllersTab.h"
#include "monitor/MapEditorView.h"
#include "monitor/DoorListTab.h"
#include "session/ITaskRegistry.h"
#include "session/IAlertsManager.h"

#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ui/IAccessPrivilegeTab.h"
#include "sarvik/common/ui/IAntiPassbackControllersTab.h"
#include "sarvik/common/ui/IDoorProfilesTab.h"
#include "sarvik/common/ui/IDoorsTab.h"
#include "sarvik/common/ui/IInterlockControllersTab.h"
#include "sarvik/common/ui/IMapEditorView.h"
#include "sarvik/common/ui/IDoorListTab.h"
#include "sarvik/db/Map.h"
// settings: the controller and folder settings tabs
#include "session/IFileDialogHandler.h"
#include "session/IStylesheetLoader.h"
#include "settings/FolderSettingsTab.h"
#include "settings/GlobalSettingsTabVexa.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ui/IFolderSettingsTab.h"
#include "sarvik/common/ui/IGlobalSettingsTab.h"
// System settings
#include "settings/SystemDefaultsTab.h"
// Operators: the operators tab
#include "settings/OperatorsTab.h"
#include "sarvik/common/ui/IOperatorsTab.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/ui/ISystemDefaultsTab.h"
// Settings > Operators: the worktime tab
#include "settings/OperatorWorktimeSettingsTab.h"
#include "sarvik/common/ui/IOperatorWorktimeSettingsTab.h"
// Operators: the operator groups tab
#include "settings/OperatorGroupsTab.h"
#include "sarvik/common/ui/IOperatorGroupsTab.h"

namespace sarvik::client {

using namespace registration;

// One row per tab: interface, class built, services in the constructor's
// order after the session's bundle and the task service, which every tab
// takes first; the tab page and then the elements of the interface's
// Arguments follow the services.
void registerTabBindings()
{
    bindTab<common::IDoorProfilesTab, DoorProfilesTab, Proxy<common::IAccessControlAPIService>,
            Proxy<common::IEntitySignalService>>();
    bindTab<common::IDoorsTab, DoorsTab, Proxy<common::IAccessControlAPIService>>();
    bindTab<common::IAccessPrivilegeTab, AccessPrivilegeTab, Proxy<common::IAccessControlAPIService>>();
    bindTab<common::IInterlockControllersTab, InterlockControllersTab, Proxy<common::IAdvancedControlAPIService>,
            Proxy<common::IEntitySignalService>>();
    bindTab<common::IAntiPassbackControllersTab, AntiPassbackControllersTab, Proxy<common::IAdvancedControlAPIService>,
            Proxy<common::IEntitySignalService>>();
    // Doors and maps: a map tab
    bindTab<common::IMapEditorView, MapEditorView, Proxy<common::IMonitorAPIService>,
            Proxy<common::IEntitySignalService>, Unnamed<core::IAlertsManager>, Unnamed<common::IUploadFileService>>();
    // Doors and maps: the door list
    bindTab<common::IDoorListTab, DoorListTab, Proxy<common::IMonitorAPIService>, Unnamed<core::ITaskRegistry>,
            Proxy<common::IEntitySignalService>, Unnamed<core::IAlertsManager>>();
    // Settings: the controller settings (always this product line's) and the folder settings
    bindTab<common::IGlobalSettingsTab, GlobalSettingsTabVexa, Proxy<common::ISettingsService>,
            Unnamed<core::IStylesheetLoader>>();
    bindTab<common::IFolderSettingsTab, FolderSettingsTab, Proxy<common::ISettingsAPIService>,
            Unnamed<core::IFileDialogHandler>>();
    // System settings: the system defaults tab
    bindTab<common::ISystemDefaultsTab, SystemDefaultsTab, Proxy<common::ISettingsService>,
            Proxy<common::ISettingsAPIService>, Proxy<common::ITerminalAPIService>>();
    // Settings > Operators: the worktime tab
    bindTab<common::IOperatorWorktimeSettingsTab, OperatorWorktimeSettingsTab, Proxy<common::ISettingsAPIService>,
            Proxy<common::IEntitySignalService>>();
    // Operators: the operator groups tab
    bindTab<common::IOperatorGroupsTab, OperatorGroupsTab, Proxy<common::ISettingsAPIService>,
            Proxy<common::IEntitySignalService>>();
    // Operators: the operators tab
    bindTab<common::IOperatorsTab, OperatorsTab, Proxy<common::ISettingsAPIService>,
            Proxy<common::IEntitySignalService>>();
}

} // namespace sarvik::client
