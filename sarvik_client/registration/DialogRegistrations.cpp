#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

#include "login/ChangePasswordDialog.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/ui/IChangePasswordDialog.h"

namespace sarvik::client {

using namespace registration;

// One row per dialog: interface, class built, argument tuple, services in
// the constructor's order; the tuple's elements follow the services.
void registerDialogBindings()
{
    bindDialog<common::IChangePasswordDialog, ChangePasswordDialog, std::tuple<PageArguments>,
               Proxy<common::IAuthenticationService>>();
}

} // namespace sarvik::client
