#include "registration/ProviderProtocol.h"
#include "registration/Registrations.h"

#include "accesscontrol/AccessPrivilegeTab.h"

#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/ui/IAccessPrivilegeTab.h"

namespace sarvik::client {

using namespace registration;

// One row per tab: interface, class built, argument tuple, services in the
// constructor's order after the session's bundle and the task service, which
// every tab takes first; the tab page and then the tuple's elements follow
// the services.
void registerTabBindings()
{
    bindTab<common::IAccessPrivilegeTab, AccessPrivilegeTab, std::tuple<common::IAccessPrivilegeTab::PrivilegeCategory>,
            Proxy<common::IAccessControlAPIService>>();
}

} // namespace sarvik::client
