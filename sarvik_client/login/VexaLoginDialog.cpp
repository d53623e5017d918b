/*
 * Adapts the shared log-in dialog by running the base version of each step and then changing its
 * result: the displayed name in the title and version line, and one more language. The two setters
 * that would switch log-in methods ignore their argument.
 */
#include "login/VexaLoginDialog.h"

#include "ui_VexaLoginDialog.h"

namespace sarvik::client {

namespace {
QString withProductName(QString text)
{
    return text.replace(QStringLiteral("Vexa"), QStringLiteral("Porvane"));
}
} // namespace

VexaLoginDialog::VexaLoginDialog(Services services, QLocale::Language* currentLanguage,
                                 std::function<void(QLocale::Language)> languageSetter)
    : LoginDialogBase(std::move(services), currentLanguage, std::move(languageSetter))
{
    // Called here and not left to the base constructor, where a virtual call would not yet reach
    // this class's overrides.
    initUi();
    getValidator()->clearErrors();
}

VexaLoginDialog::~VexaLoginDialog() = default;

void VexaLoginDialog::changeLanguage(QLocale::Language language)
{
    LoginDialogBase::changeLanguage(language);
    // Comes after the base call, so a title set there is covered too.
    replaceProductNameInTitle();
}

void VexaLoginDialog::setPasswordLoginEnabled(bool) {}

void VexaLoginDialog::setOIDCLoginEnabled(bool) {}

void VexaLoginDialog::initUi()
{
    LoginDialogBase::initUi();
    replaceProductNameInTitle();
}

QString VexaLoginDialog::getVersionText()
{
    return withProductName(LoginDialogBase::getVersionText());
}

void VexaLoginDialog::initLanguages()
{
    LoginDialogBase::initLanguages();
    addLanguage(QStringLiteral("pl"), QLocale::Polish, QStringLiteral("Polski"));
}

void VexaLoginDialog::replaceProductNameInTitle()
{
    setWindowTitle(withProductName(windowTitle()));
}

} // namespace sarvik::client
