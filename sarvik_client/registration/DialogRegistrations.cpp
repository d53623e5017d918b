/*
 * Fills the table through which dialogs are opened by interface. registerDialogBindings runs one
 * bindDialog row per dialog; a request then names the interface and brings its Arguments, and the
 * binding builds the concrete class. The camera dialog is the exception:
 * bindCaptureCameraImageDialog writes its entry into UIFactory::dialogBindings by hand, so that
 * its class is reached through a library at run time. The services in a row are matched by
 * position with a constructor, so a row and its constructor must change together.
 */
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
#include "session/IAlertsManager.h"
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
#include "attendance/WorktimeReportDialog.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/ui/IReportDialog.h"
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
// Worktime: the automated report rules
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/ui/IAutomatedReportDialog.h"
#include "reports/AutomatedReportDialog.h"

#include <QCoreApplication>
#include <QLibrary>

#include <stdexcept>

namespace sarvik::client {

using namespace registration;

namespace {

// The camera dialog lives in a library of its own (porvane_camera), loaded
// when it first opens: the only user of QtMultimedia, whose sound libraries
// would otherwise load at every start.
void bindCaptureCameraImageDialog()
{
    using Create = common::IDialogBase* (*)(std::shared_ptr<core::SessionServiceBundle>,
                                            std::shared_ptr<qorb::common::AsyncTaskService>);
    // A bindDialog row would have to name the dialog class and so tie this program to the library
    // at build time. This entry knows only the interface and a function pointer type.
    UIFactory::dialogBindings[typeid(common::ICaptureCameraImageDialog)] =
        [](const qorb::any& pack) -> common::IDialogBase* {
        // The result is dropped: the cast only checks that the caller packed this interface's
        // Arguments, and it does so before the library is loaded. Nothing from the pack reaches
        // create.
        qorb::any_cast<common::ICaptureCameraImageDialog::Arguments>(pack);
        // A failed load throws, and the next opening tries again.
        static const Create create = [] {
            // The full path keeps the search in the program's own directory, whatever the working
            // directory is. No suffix is given, since QLibrary tries the platform's own, such as
            // .dll or .so. The QLibrary object dies at the end of this lambda, but its destructor
            // does not unload the library, so the pointer kept in create stays valid.
            QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/porvane_camera"));
            // resolve loads the library if needed, so there is no separate load call. The cast
            // checks nothing: the exported function must have C linkage, as the lookup is by plain
            // name, and exactly the signature of Create. Shared pointers cross the border by
            // value, so both sides must be built with a compatible compiler and C++ library.
            const auto found = reinterpret_cast<Create>(library.resolve("porvaneCreateCaptureCameraImageDialog"));
            // resolve gives null both when the file cannot be loaded and when the symbol is
            // missing, so this one test covers the two, and errorString tells them apart.
            if (!found)
                throw std::runtime_error("The camera library cannot be loaded: " + library.errorString().toStdString());
            return found;
        }();
        // Looked up at each opening rather than inside the static, so create is kept for the whole
        // run but the session's objects are not.
        auto bundle = lookUp<Unnamed<core::SessionServiceBundle>>();
        auto taskService = lookUp<Unnamed<qorb::common::AsyncTaskService>>();
        // The raw pointer goes straight to the caller; nothing here keeps or deletes the dialog.
        return create(std::move(bundle), std::move(taskService));
    };
}

} // namespace

// One row per dialog: interface, class built, services in the
// constructor's order after the session's bundle and the task service, which
// every dialog takes first; the elements of the interface's Arguments follow
// the services.
void registerDialogBindings()
{
    // Traced for this row: a request for IChangePasswordDialog builds ChangePasswordDialog with
    // the bundle, the task service, the authentication service and then the elements of
    // IChangePasswordDialog::Arguments. A new service parameter in the constructor has to be added
    // at the same place in this list.
    bindDialog<common::IChangePasswordDialog, ChangePasswordDialog, Proxy<common::IAuthenticationService>>();
    // With no services listed, the elements of Arguments come directly after the task service. The
    // class is FactoryGetCustomTimeDialog, although the header is named GetCustomTimeDialog.h.
    bindDialog<common::IGetCustomTimeDialog, FactoryGetCustomTimeDialog>();
    bindDialog<common::IManageFiltersDialog, ManageFiltersDialog, Proxy<common::ISettingsAPIService>>();
    bindDialog<common::IColorPickerDialog, ColorPickerDialog>();
    // The access control rows take IAccessControlAPIService, except those of the multicard groups,
    // interlock and anti-passback dialogs, which do not list it.
    bindDialog<common::IAddAccessGroupDialog, AddAccessGroupDialog, Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IAddTimeProfileDialog, AddTimeProfileDialog, Proxy<common::IAccessControlAPIService>>();
    // Interface and class names part here: IAddDoorProfileDialog is served by DoorProfileDialog,
    // so a search for the interface name alone does not find the class.
    bindDialog<common::IAddDoorProfileDialog, DoorProfileDialog, Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IAssignDoorProfileDialog, AssignDoorProfileDialog, Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IDoorProfileHistoryDialog, DoorProfileHistoryDialog, Proxy<common::IAccessControlAPIService>>();
    // The two names differ in the case of one letter, FirstCard in the interface and Firstcard in
    // the class, which matters in a case-sensitive search.
    bindDialog<common::IEditFirstCardUsersDialog, EditFirstcardUsersDialog, Proxy<common::IAccessControlAPIService>>();
    bindDialog<common::IMulticardGroupsDialog, MulticardGroupsDialog>();
    bindDialog<common::IChangeAccessPrivileges, ChangeAccessPrivileges, Proxy<common::IAccessControlAPIService>>();
    // The card service followed by the serial port service, one as Proxy and the other as Unnamed,
    // closes the list in six rows: here and for the add user, batch assign, recycle, publish and
    // card query dialogs. A change to this pair has to be considered in all six.
    bindDialog<common::ISpecialCardsDialog, SpecialCardsDialog, Proxy<common::IAccessControlAPIService>,
               Proxy<common::IGetCardService>, Unnamed<common::ISerialPortService>>();
    // The one dialog row that takes the alerts manager.
    bindDialog<common::IInterlockAreaDialog, InterlockAreaDialog, Unnamed<core::IAlertsManager>>();
    // This row and the next take the same three services in the same order. ISettingsService and
    // ISettingsAPIService are two interfaces with similar names, so mind which one stands where.
    bindDialog<common::IDiscoveryDialog, DiscoveryDialog, Unnamed<core::ITaskRegistry>, Proxy<common::ISettingsService>,
               Proxy<common::ISettingsAPIService>>();
    bindDialog<common::IControllerReplaceDialog, ControllerReplaceDialog, Unnamed<core::ITaskRegistry>,
               Proxy<common::ISettingsService>, Proxy<common::ISettingsAPIService>>();
    // Unlike the two rows above, the editor takes no ISettingsService but ends with the file
    // dialog handler.
    bindDialog<common::IControllerEditorDialog, ControllerEditorDialog, Unnamed<core::ITaskRegistry>,
               Proxy<common::ISettingsAPIService>, Unnamed<core::IFileDialogHandler>>();
    // -- advanced door control --
    bindDialog<common::IAntiPassbackAreaDialog, AntiPassbackAreaDialog>();
    // the users screens' dialogs
    // -- user dialog --
    bindDialog<common::IAddUserDialog, AddUserDialogVexa, Proxy<common::IUploadFileService>,
               Proxy<common::IUsersAPIService>, Proxy<common::IMonitorAPIService>, Proxy<common::IGetCardService>,
               Unnamed<common::ISerialPortService>>();
    // -- card history --
    bindDialog<common::ICardHistoryDialog, CardHistoryDialog, Proxy<common::IUsersAPIService>>();
    // -- department dialogs --
    bindDialog<common::IDepartmentDialog, DepartmentDialogVexa, Proxy<common::IUsersAPIService>>();
    bindDialog<common::IAssignResponsibleUsersDialog, AssignResponsibleUsersDialog, Proxy<common::IUsersAPIService>>();
    bindDialog<common::IDepartmentHistoryDialog, DepartmentHistoryDialog, Proxy<common::IUsersAPIService>>();
    // -- card desk --
    bindDialog<common::IBatchCardAssignDialog, BatchCardAssignDialog, Proxy<common::IUsersAPIService>,
               Proxy<common::IGetCardService>, Unnamed<common::ISerialPortService>>();
    // Differs from the add user row only in its first service, ISettingsService in place of
    // IUploadFileService.
    bindDialog<common::IRecycleDialog, RecycleDialog, Proxy<common::ISettingsService>, Proxy<common::IUsersAPIService>,
               Proxy<common::IMonitorAPIService>, Proxy<common::IGetCardService>,
               Unnamed<common::ISerialPortService>>();
    // -- photos and import --
    bindDialog<common::IExportFormatSelectorDialog, ExportFormatSelectorDialog>();
    bindDialog<common::ISelectOrCaptureImageDialog, SelectOrCaptureImageDialog, Unnamed<core::IFileDialogHandler>>();
    // Only stores the entry; the camera library is not touched until the dialog is opened, so a
    // missing library does not make this registration fail.
    bindCaptureCameraImageDialog();
    // -- publish card dialog --
    bindDialog<common::IPublishCardDialog, PublishCardDialog, Proxy<common::IMonitorAPIService>,
               Proxy<common::IUsersAPIService>, Proxy<common::IUploadFileService>, Proxy<common::IUploadAPIService>,
               Proxy<common::IGetCardService>, Unnamed<common::ISerialPortService>>();
    // -- deletion and bans --
    bindDialog<common::IPermanentUserDeletionDialog, PermanentUserDeletionDialog, Proxy<common::IUsersAPIService>,
               Unnamed<core::ITaskRegistry>>();
    // Banned users go through the users service, banned operators through the settings service two
    // rows further down, though the dialog names are alike.
    bindDialog<common::IBruteforceBannedUsersDialog, BruteforceBannedUsersDialog, Proxy<common::IUsersAPIService>>();
    // -- operators: the editor (id 0 for a new operator) and the ban dialog --
    bindDialog<common::IEditOperatorDialog, EditOperatorDialog, Proxy<common::ISettingsAPIService>>();
    bindDialog<common::IBruteforceBannedOperatorsDialog, BruteforceBannedOperatorsDialog,
               Proxy<common::ISettingsAPIService>>();
    // -- card query --
    bindDialog<common::ICardQueryDialog, CardQueryDialog, Proxy<common::IUsersAPIService>,
               Proxy<common::IUploadFileService>, Proxy<common::IEntitySignalService>, Proxy<common::IGetCardService>,
               Unnamed<common::ISerialPortService>>();
    // the upload dialogs
    bindDialog<common::IUploadDialog, UploadDialog, Proxy<common::IUploadAPIService>>();
    bindDialog<common::IUploadDelayedDialog, UploadDelayedDialog, Proxy<common::IUploadAPIService>>();
    // the upload history's dialog
    bindDialog<common::IUploadTransactionDialog, UploadTransactionDialog, Proxy<common::IUploadAPIService>>();
    // -- dashboard --
    bindDialog<common::IDashboardConfigurationDialog, DashboardConfigurationDialog>();
    // -- doors and maps --
    bindDialog<common::IMapConfigurationDialog, MapConfigurationDialog, Proxy<common::IMonitorAPIService>,
               Proxy<common::IUploadFileService>, Unnamed<core::IFileDialogHandler>>();
    // -- event list: daily activities --
    bindDialog<common::IDailyActivityExportDialog, core::DailyActivityExportDialog, Proxy<common::IMonitorAPIService>,
               Unnamed<core::ITaskRegistry>, Unnamed<core::IFileDialogHandler>>();
    // -- worktime reports, also the event list's report export --
    bindDialog<common::IReportDialog, WorktimeReportDialog, Proxy<common::IAttendanceAPIService>,
               Unnamed<core::ITaskRegistry>, Unnamed<core::IFileDialogHandler>>();
    // -- system settings: benchmark and stress tests --
    bindDialog<common::IBenchmarkTestDialog, BenchmarkTestDialog, Proxy<common::IBenchmarkAPIService>>();
    // Takes the benchmark service like the row above and adds the task registry behind it.
    bindDialog<common::IStressTestDialog, StressTestDialog, Proxy<common::IBenchmarkAPIService>,
               Unnamed<core::ITaskRegistry>>();
    // -- settings: the SMTP settings, opened with whether only to look --
    bindDialog<common::ISMTPSettingsDialog, SMTPSettingsDialog, Proxy<common::IEmailService>>();
    // -- device tools --
    bindDialog<common::IPasswordDialog, PasswordDialog, Proxy<common::ISettingsService>,
               Proxy<common::ISettingsAPIService>, Proxy<common::ITerminalAPIService>>();
    // The password row starts with ISettingsService, which this one leaves out; the two services
    // that remain keep their order.
    bindDialog<common::ITimeSyncDialog, TimeSyncDialog, Proxy<common::ISettingsAPIService>,
               Proxy<common::ITerminalAPIService>>();
    // -- worktime: the automated report rules --
    bindDialog<common::IAutomatedReportDialog, AutomatedReportDialog, Proxy<common::IAttendanceAPIService>,
               Unnamed<core::IFileDialogHandler>>();
}

} // namespace sarvik::client
