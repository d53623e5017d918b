/*
 * Builds the log-in dialog on the services of the program's injector and records or redirects what
 * it would do outside itself. Chosen languages are appended to a list, and authorization pages go
 * to a replaceable handler.
 */
#include "LoginWindowProbe.h"

#include "injection/InjectorHelper.h"
#include "login/RecentDatabasesItem.h"
#include "session/ClientPluginLoader.h"
#include "session/IFileDialogHandler.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/ServiceTags.h"
#include "ui_VexaLoginDialog.h"

#include <QListWidget>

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

// The list is constructed after the base class, so the callback may run only once construction is
// past that point.
LoginWindowProbe::LoginWindowProbe(QLocale::Language* language)
    : VexaLoginDialog(containerServices(), language, [this](QLocale::Language chosen) { languagesSet.append(chosen); })
{
}

int LoginWindowProbe::recentRowNamed(const QString& name) const
{
    QListWidget* list = form()->recentDatabasesList;
    for (int row = 0; row < list->count(); ++row) {
        auto* entry = qobject_cast<sarvik::client::RecentDatabasesItem*>(list->itemWidget(list->item(row)));
        // The cast gives null for a row without a widget or with another kind, which is skipped.
        if (entry && entry->getDatabaseNode().name_ == name)
            return row;
    }
    return -1;
}

void LoginWindowProbe::openAuthorizationPage(const QUrl& url)
{
    // Without a handler the request is dropped, and no real browser opens.
    if (browser)
        browser(url);
}
