#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

#include "login/ChangePasswordDialog.h"
#include "widgets/GetCustomTimeDialog.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/ui/IChangePasswordDialog.h"
#include "sarvik/common/ui/IGetCustomTimeDialog.h"

namespace sarvik::client {

using namespace registration;

// One row per dialog: interface, class built, argument tuple, services in
// the constructor's order; the tuple's elements follow the services.
void registerDialogBindings()
{
    bindDialog<common::IChangePasswordDialog, ChangePasswordDialog, std::tuple<PageArguments>,
               Proxy<common::IAuthenticationService>>();
    bindDialog<common::IGetCustomTimeDialog, FactoryGetCustomTimeDialog,
               std::tuple<common::IGetCustomTimeDialog::Context, QString, QString, QDateTime>>();
}

} // namespace sarvik::client
