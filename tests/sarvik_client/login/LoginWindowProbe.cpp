#include "LoginWindowProbe.h"

LoginWindowProbe::LoginWindowProbe(QLocale::Language* language)
    : VexaLoginDialog(language, [this](QLocale::Language chosen) { languagesSet.append(chosen); })
{
}

void LoginWindowProbe::openAuthorizationPage(const QUrl& url)
{
    if (browser)
        browser(url);
}
