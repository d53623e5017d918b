#include "LoginWindowProbe.h"

#include "injection/InjectorHelper.h"
#include "session/ClientPluginLoader.h"
#include "session/IFileDialogHandler.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/ServiceTags.h"

namespace {
// The services as the program's container serves them.
sarvik::client::AbstractLoginDialog::Services containerServices()
{
    auto* injector = sarvik::client::InjectorHelper::getInstance();
    return {injector->get<sarvik::common::IAuthenticationService, sarvik::common::svctag::ServiceProxy>(),
            injector->get<qorb::common::AsyncTaskService>(), injector->get<sarvik::client::core::ClientPluginLoader>(),
            injector->get<sarvik::client::core::IFileDialogHandler>()};
}
} // namespace

LoginWindowProbe::LoginWindowProbe(QLocale::Language* language)
    : VexaLoginDialog(containerServices(), language, [this](QLocale::Language chosen) { languagesSet.append(chosen); })
{
}

void LoginWindowProbe::openAuthorizationPage(const QUrl& url)
{
    if (browser)
        browser(url);
}
