#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

#include "accesscontrol/AddAccessGroupDialog.h"
#include "accesscontrol/AddTimeProfileDialog.h"
#include "accesscontrol/AntiPassbackAreaDialog.h"
#include "accesscontrol/DoorProfileDialog.h"
#include "accesscontrol/AssignDoorProfileDialog.h"
#include "accesscontrol/DoorProfileHistoryDialog.h"
#include "accesscontrol/EditFirstcardUsersDialog.h"
#include "accesscontrol/MulticardGroupsDialog.h"
#include "accesscontrol/ChangeAccessPrivileges.h"
#include "accesscontrol/SpecialCardsDialog.h"
#include "accesscontrol/InterlockAreaDialog.h"
#include "login/ChangePasswordDialog.h"
#include "session/ITaskRegistry.h"
#include "settings/ControllerReplaceDialog.h"
#include "settings/DiscoveryDialog.h"
#include "session/IFileDialogHandler.h"
#include "settings/controllereditor/ControllerEditorDialog.h"
#include "pages/AbstractFilterBoxBase.h"
#include "dialogs/ColorPickerDialog.h"
#include "dialogs/GetCustomTimeDialog.h"
#include "dialogs/ManageFiltersDialog.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ui/IAddAccessGroupDialog.h"
#include "sarvik/common/ui/IAddDoorProfileDialog.h"
#include "sarvik/common/ui/IAddTimeProfileDialog.h"
#include "sarvik/common/ui/IAntiPassbackAreaDialog.h"
#include "sarvik/common/ui/IAssignDoorProfileDialog.h"
#include "sarvik/common/ui/IDoorProfileHistoryDialog.h"
#include "sarvik/common/ui/IEditFirstCardUsersDialog.h"
#include "sarvik/common/ui/IMulticardGroupsDialog.h"
#include "sarvik/common/ui/IChangeAccessPrivileges.h"
#include "sarvik/common/ui/IBatchCardAssignDialog.h"
#include "sarvik/common/ui/IChangePasswordDialog.h"
#include "sarvik/common/ui/IColorPickerDialog.h"
#include "sarvik/common/ui/IControllerReplaceDialog.h"
#include "sarvik/common/ui/IDiscoveryDialog.h"
#include "sarvik/common/ui/IControllerEditorDialog.h"
#include "sarvik/common/ui/IGetCustomTimeDialog.h"
#include "sarvik/common/ui/IManageFiltersDialog.h"
#include "sarvik/common/ui/IRecycleDialog.h"
#include "sarvik/common/ui/ISpecialCardsDialog.h"
#include "sarvik/common/ui/IInterlockAreaDialog.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ui/IBruteforceBannedUsersDialog.h"
#include "sarvik/common/ui/IPermanentUserDeletionDialog.h"
#include "users/BruteforceBannedUsersDialog.h"
// Operators: the operator editor and the ban dialog
#include "settings/BruteforceBannedOperatorsDialog.h"
#include "settings/EditOperatorDialog.h"
#include "sarvik/common/ui/IBruteforceBannedOperatorsDialog.h"
#include "sarvik/common/ui/IEditOperatorDialog.h"
#include "users/PermanentUserDeletionDialog.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ui/ICardQueryDialog.h"
#include "sarvik/common/IGetCardService.h"
#include "sarvik/common/ISerialPortService.h"
#include "users/CardQueryDialog.h"

#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ui/IAssignResponsibleUsersDialog.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/common/ui/IDepartmentDialog.h"
#include "sarvik/common/ui/IDepartmentHistoryDialog.h"
#include "users/AssignResponsibleUsersDialog.h"
#include "users/CardHistoryDialog.h"
#include "users/BatchCardAssignDialog.h"
#include "users/DepartmentDialogVexa.h"
#include "users/DepartmentHistoryDialog.h"
#include "users/RecycleDialog.h"
#include "users/AddUserDialogVexa.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ui/IAddUserDialog.h"
#include "dialogs/ExportFormatSelectorDialog.h"
#include "users/CaptureCameraImageDialog.h"
#include "users/SelectOrCaptureImageDialog.h"
#include "sarvik/common/ui/ICaptureCameraImageDialog.h"
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"
#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"
#include "sarvik/common/IUploadAPIService.h"
// settings: the SMTP settings dialog
#include "settings/SMTPSettingsDialog.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/ui/ISMTPSettingsDialog.h"
#include "sarvik/common/ui/IPublishCardDialog.h"
#include "users/PublishCardDialog.h"
#include "sarvik/common/ui/IUploadDelayedDialog.h"
#include "sarvik/common/ui/IUploadDialog.h"
#include "sarvik/common/ui/IUploadTransactionDialog.h"
#include "upload/UploadDelayedDialog.h"
#include "upload/UploadDialog.h"
#include "upload/UploadTransactionDialog.h"
#include "monitor/DashboardConfigurationDialog.h"
#include "sarvik/common/ui/IDashboardConfigurationDialog.h"
// Doors and maps
#include "monitor/MapConfigurationDialog.h"
#include "sarvik/common/ui/IMapConfigurationDialog.h"
// Event list: daily activities
#include "dialogs/DailyActivityExportDialog.h"
#include "sarvik/common/ui/IDailyActivityExportDialog.h"
// System settings: benchmark and stress tests
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/ui/IBenchmarkTestDialog.h"
#include "sarvik/common/ui/IStressTestDialog.h"
#include "settings/BenchmarkTestDialog.h"
#include "settings/StressTestDialog.h"
// Device tools: the controller password and time synchronisation dialogs
#include "sarvik/common/ITerminalAPIService.h"
#include "sarvik/common/ui/IPasswordDialog.h"
#include "sarvik/common/ui/ITimeSyncDialog.h"
#include "settings/PasswordDialog.h"
#include "settings/TimeSyncDialog.h"

namespace sarvik::client {

using namespace registration;

// One row per dialog: interface, class built, argument tuple, services in
// the constructor's order after the session's bundle and the task service,
// which every dialog takes first; the tuple's elements follow the services.
void registerDialogBindings()
{
    bindDialog<common::IChangePasswordDialog, ChangePasswordDialog, std::tuple<PageArguments>,
               Proxy<common::IAuthenticationService>>();
    bindDialog<common::IGetCustomTimeDialog, FactoryGetCustomTimeDialog,
               std::tuple<common::IGetCustomTimeDialog::Context, QString, QString, QDateTime>>();
    bindDialog<common::IManageFiltersDialog, ManageFiltersDialog, AbstractFilterBoxBase::ManageFiltersArguments,
               Proxy<common::ISettingsAPIService>>();
    bindDialog<common::IColorPickerDialog, ColorPickerDialog, std::tuple<PageArguments>>();
    bindDialog<common::IAddAccessGroupDialog, AddAccessGroupDialog,
               std::tuple<std::optional<common::IAddAccessGroupDialog::IDParameters>, PageArguments, QWidget*>,
               Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IAddTimeProfileDialog, AddTimeProfileDialog, common::IAddTimeProfileDialog::Arguments,
               Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IAddDoorProfileDialog, DoorProfileDialog, common::IAddDoorProfileDialog::Arguments,
               Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IAssignDoorProfileDialog, AssignDoorProfileDialog, std::tuple<PageArguments>,
               Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IDoorProfileHistoryDialog, DoorProfileHistoryDialog, std::tuple<PageArguments>,
               Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IEditFirstCardUsersDialog, EditFirstcardUsersDialog, std::tuple<>,
               Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IMulticardGroupsDialog, MulticardGroupsDialog, MulticardGroupsDialog::Arguments>();
    bindDialog<common::IChangeAccessPrivileges, ChangeAccessPrivileges, common::IChangeAccessPrivileges::IDParameters,
               Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::ISpecialCardsDialog, SpecialCardsDialog, std::tuple<PageArguments>,
               Proxy<common::IAccessControlAPIService>, Proxy<common::IGetCardService>,
               Unnamed<common::ISerialPortService>>();
    bindDialog<common::IInterlockAreaDialog, InterlockAreaDialog, common::IInterlockAreaDialog::Arguments>();
    bindDialog<common::IDiscoveryDialog, DiscoveryDialog, std::tuple<>, Unnamed<core::ITaskRegistry>,
               Proxy<common::ISettingsService>, Proxy<common::ISettingsAPIService>>();
    bindDialog<common::IControllerReplaceDialog, ControllerReplaceDialog, std::tuple<>, Unnamed<core::ITaskRegistry>,
               Proxy<common::ISettingsService>, Proxy<common::ISettingsAPIService>>();
    bindDialog<common::IControllerEditorDialog, ControllerEditorDialog, std::tuple<PageArguments>,
               Unnamed<core::ITaskRegistry>, Proxy<common::ISettingsAPIService>, Unnamed<core::IFileDialogHandler>>();
    // -- advanced door control --
    bindDialog<common::IAntiPassbackAreaDialog, AntiPassbackAreaDialog, common::IAntiPassbackAreaDialog::Arguments>();
    // the users screens' dialogs
    // -- user dialog --
    bindDialog<common::IAddUserDialog, AddUserDialogVexa, std::tuple<PageArguments>, Proxy<common::IUploadFileService>,
               Proxy<common::IUsersAPIService>, Proxy<common::IMonitorAPIService>, Proxy<common::IGetCardService>,
               Unnamed<common::ISerialPortService>>();
    // -- card history --
    bindDialog<common::ICardHistoryDialog, CardHistoryDialog, std::tuple<db::EntityType, int>,
               Proxy<common::IUsersAPIService>>();
    // -- department dialogs --
    bindDialog<common::IDepartmentDialog, DepartmentDialogVexa, std::tuple<QList<int>>,
               Proxy<common::IUsersAPIService>>();
    bindDialog<common::IAssignResponsibleUsersDialog, AssignResponsibleUsersDialog, std::tuple<>,
               Proxy<common::IUsersAPIService>>();
    bindDialog<common::IDepartmentHistoryDialog, DepartmentHistoryDialog, std::tuple<>,
               Proxy<common::IUsersAPIService>>();
    // -- card desk --
    bindDialog<common::IBatchCardAssignDialog, BatchCardAssignDialog, std::tuple<QList<int>>,
               Proxy<common::IUsersAPIService>, Proxy<common::IGetCardService>, Unnamed<common::ISerialPortService>>();
    bindDialog<common::IRecycleDialog, RecycleDialog, std::tuple<>, Proxy<common::ISettingsService>,
               Proxy<common::IUsersAPIService>, Proxy<common::IMonitorAPIService>, Proxy<common::IGetCardService>,
               Unnamed<common::ISerialPortService>>();
    // -- photos and import --
    bindDialog<common::IExportFormatSelectorDialog, ExportFormatSelectorDialog,
               std::tuple<bool, common::IExportFormatSelectorDialog::ExportContext>>();
    bindDialog<common::ISelectOrCaptureImageDialog, SelectOrCaptureImageDialog, std::tuple<>,
               Unnamed<core::IFileDialogHandler>>();
    bindDialog<common::ICaptureCameraImageDialog, CaptureCameraImageDialog, std::tuple<>>();
    // -- publish card dialog --
    bindDialog<common::IPublishCardDialog, PublishCardDialog,
               std::tuple<common::IPublishCardDialog::PublishContext, PageArguments>, Proxy<common::IMonitorAPIService>,
               Proxy<common::IUsersAPIService>, Proxy<common::IUploadFileService>, Proxy<common::IUploadAPIService>,
               Proxy<common::IGetCardService>, Unnamed<common::ISerialPortService>>();
    // -- deletion and bans --
    bindDialog<common::IPermanentUserDeletionDialog, PermanentUserDeletionDialog, std::tuple<PageArguments>,
               Proxy<common::IUsersAPIService>, Unnamed<core::ITaskRegistry>>();
    bindDialog<common::IBruteforceBannedUsersDialog, BruteforceBannedUsersDialog, std::tuple<>,
               Proxy<common::IUsersAPIService>>();
    // -- operators: the editor (id 0 for a new operator) and the ban dialog --
    bindDialog<common::IEditOperatorDialog, EditOperatorDialog, std::tuple<int>, Proxy<common::ISettingsAPIService>>();
    bindDialog<common::IBruteforceBannedOperatorsDialog, BruteforceBannedOperatorsDialog, std::tuple<>,
               Proxy<common::ISettingsAPIService>>();
    // -- card query --
    bindDialog<common::ICardQueryDialog, CardQueryDialog, std::tuple<>, Proxy<common::IUsersAPIService>,
               Proxy<common::IUploadFileService>, Proxy<common::IEntitySignalService>, Proxy<common::IGetCardService>,
               Unnamed<common::ISerialPortService>>();
    // the upload dialogs
    bindDialog<common::IUploadDialog, UploadDialog, std::tuple<common::IUploadDialog::Request>,
               Proxy<common::IUploadAPIService>>();
    bindDialog<common::IUploadDelayedDialog, UploadDelayedDialog, std::tuple<>, Proxy<common::IUploadAPIService>>();
    // the upload history's dialog
    bindDialog<common::IUploadTransactionDialog, UploadTransactionDialog, std::tuple<int>,
               Proxy<common::IUploadAPIService>>();
    // -- dashboard --
    bindDialog<common::IDashboardConfigurationDialog, DashboardConfigurationDialog, std::tuple<PageArguments>>();
    // -- doors and maps --
    bindDialog<common::IMapConfigurationDialog, MapConfigurationDialog, common::IMapConfigurationDialog::Arguments,
               Proxy<common::IMonitorAPIService>, Proxy<common::IUploadFileService>,
               Unnamed<core::IFileDialogHandler>>();
    // -- event list: daily activities --
    bindDialog<common::IDailyActivityExportDialog, core::DailyActivityExportDialog, std::tuple<PageArguments>,
               Proxy<common::IMonitorAPIService>, Unnamed<core::ITaskRegistry>, Unnamed<core::IFileDialogHandler>>();
    // -- system settings: benchmark and stress tests --
    bindDialog<common::IBenchmarkTestDialog, BenchmarkTestDialog, std::tuple<>, Proxy<common::IBenchmarkAPIService>>();
    bindDialog<common::IStressTestDialog, StressTestDialog, std::tuple<>, Proxy<common::IBenchmarkAPIService>,
               Unnamed<core::ITaskRegistry>>();
    // -- settings: the SMTP settings, opened with whether only to look --
    bindDialog<common::ISMTPSettingsDialog, SMTPSettingsDialog, std::tuple<bool>, Proxy<common::IEmailService>>();
    // -- device tools --
    bindDialog<common::IPasswordDialog, PasswordDialog, std::tuple<>, Proxy<common::ISettingsService>,
               Proxy<common::ISettingsAPIService>, Proxy<common::ITerminalAPIService>>();
    bindDialog<common::ITimeSyncDialog, TimeSyncDialog, std::tuple<>, Proxy<common::ISettingsAPIService>,
               Proxy<common::ITerminalAPIService>>();
}

} // namespace sarvik::client
