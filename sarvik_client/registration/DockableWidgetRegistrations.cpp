#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

#include "accesscontrol/AccessMapWidget.h"
#include "text/ModalMessageBox.h"
#include "monitor/DoorDatasheetVexa.h"
#include "monitor/MapContainer.h"
#include "monitor/MonitoringWidgetVexa.h"
#include "monitor/SnapshotViewerWidget.h"
#include "monitoring/AlertCameraViewer.h"
#include "monitoring/AlertViewer.h"
#include "monitoring/CameraDockWidget.h"
#include "session/IAlertsManager.h"
#include "session/IMainWindow.h"
#include "settings/ControllerDatasheetVexa.h"
#include "users/UserDatasheetVexa.h"

#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ui/IAccessMapWidget.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ui/IControllerDatasheet.h"
#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/IMapContainer.h"
#include "sarvik/common/ui/IMonitoringWidget.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Map.h"

namespace sarvik::client {

using namespace registration;

namespace {

// The door datasheet's row: a request that names no door is refused with a
// message and builds nothing.
void bindDoorDatasheet()
{
    using Pack = common::IDoorDatasheet::Arguments;
    bindDockableWidget<common::IDoorDatasheet, DoorDatasheetVexa, Proxy<common::ISettingsAPIService>,
                       Proxy<common::IMonitorAPIService>, Proxy<common::IEntitySignalService>>();
    auto build = UIFactory::dockableWidgetBindings[typeid(common::IDoorDatasheet)];
    UIFactory::dockableWidgetBindings[typeid(common::IDoorDatasheet)] =
        [build](UIFactory::WidgetTaskManager* tasks, const qorb::any& pack) -> common::IDockableWidgetBase* {
        const auto* arguments = qorb::any_cast<Pack>(&pack);
        if (arguments && !std::get<0>(*arguments).contains(QStringLiteral("doorId"))) {
            ModalMessageBox::exec({QMessageBox::Warning, std::get<2>(*arguments), DoorDatasheet::tr("Door datasheet"),
                                   DoorDatasheet::tr("No door was given to show."), QMessageBox::Ok, QMessageBox::Ok});
            return nullptr;
        }
        return build(tasks, pack);
    };
}

} // namespace

// One row per dockable widget: interface, class built, services in the
// constructor's order after the session's bundle and the task service, which
// every widget takes first; the requester's task manager and then the
// elements of the interface's Arguments follow the services.
void registerDockableWidgetBindings()
{
    bindDockableWidget<common::IAccessMapWidget, AccessMapWidget, Proxy<common::IEntitySignalService>,
                       Proxy<common::IAccessControlAPIService>>();
    // Monitoring
    bindDockableWidget<common::IMonitoringWidget, MonitoringWidgetVexa, Proxy<common::ISettingsService>,
                       Proxy<common::IMonitorAPIService>, Proxy<common::IAdditionalAPIService>,
                       Unnamed<core::IAlertsManager>, Proxy<common::IEntitySignalService>,
                       Proxy<common::IUploadFileService>>();
    // alerts: the alert viewer and the camera windows
    bindDockableWidget<common::IAlertViewer, AlertViewer, Unnamed<core::IAlertsManager>,
                       Proxy<common::IMonitorAPIService>, Proxy<common::IAdditionalAPIService>,
                       Proxy<common::IEntitySignalService>>();
    bindDockableWidget<common::ICameraDockWidget, CameraDockWidget, Proxy<common::IMonitorAPIService>>();
    bindDockableWidget<common::IAlertCameraViewer, AlertCameraViewer, Proxy<common::IMonitorAPIService>>();
    // Doors and maps: a map in a window of its own
    bindDockableWidget<common::IMapContainer, MapContainer, Unnamed<core::IAlertsManager>,
                       Proxy<common::IMonitorAPIService>, Proxy<common::IEntitySignalService>,
                       Unnamed<common::IUploadFileService>>();
    // Users: a user's datasheet
    bindDockableWidget<common::IUserDatasheet, UserDatasheetVexa, Proxy<common::IUsersAPIService>,
                       Proxy<common::IUploadFileService>, Proxy<common::IEntitySignalService>>();
    // Event recordings: an event's snapshots
    bindDockableWidget<common::ISnapshotViewerWidget, SnapshotViewerWidget, Proxy<common::IMonitorAPIService>>();
    // Datasheets: a controller's, opened by AcuOpeners::openACUDatasheet with its "id"
    bindDockableWidget<common::IControllerDatasheet, ControllerDatasheetVexa, Proxy<common::ISettingsAPIService>,
                       Proxy<common::IEntitySignalService>, Unnamed<core::IAlertsManager>>();
    // Doors and maps, controllers, events: a door's datasheet
    bindDoorDatasheet();
}

void registerWindowServices()
{
    UIFactory::windowServices = [] {
        return UIFactory::WindowServices{lookUp<Unnamed<core::IMainWindow>>(),
                                         lookUp<Unnamed<qorb::common::AsyncTaskService>>(),
                                         lookUp<Unnamed<core::IAlertsManager>>()};
    };
}

} // namespace sarvik::client
