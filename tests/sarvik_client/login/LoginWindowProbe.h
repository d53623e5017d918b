#pragma once

#include "login/VexaLoginDialog.h"

#include <QList>
#include <QUrl>

#include <functional>

// The program's log-in window with what tests must reach: the protected state,
// and the browser replaced by a handler.
class LoginWindowProbe : public sarvik::client::VexaLoginDialog
{
public:
    explicit LoginWindowProbe(QLocale::Language* language);

    using AbstractLoginDialog::authenticationService;
    using AbstractLoginDialog::connectionWizard;
    using AbstractLoginDialog::databaseTypeStage;
    using AbstractLoginDialog::fileDownloader;
    using AbstractLoginDialog::oidcProviderData;
    using AbstractLoginDialog::sqliteStage;
    using AbstractLoginDialog::tokenExchangeTimeoutMs;

    // The row of the recent connections list showing the saved entry of that
    // name, -1 when none does.
    int recentRowNamed(const QString& name) const;

    QList<QLocale::Language> languagesSet;
    std::function<void(const QUrl&)> browser;

protected:
    void openAuthorizationPage(const QUrl& url) override;
};
