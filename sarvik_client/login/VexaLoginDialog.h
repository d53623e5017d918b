#pragma once

#include "login/LoginDialogBase.h"

namespace sarvik::client {

namespace Ui {
class VexaLoginDialog;
}

// The program's log-in window: adds the Polish flag and shows the product's
// own name in the title and the version line.
class VexaLoginDialog : public LoginDialogBase<Ui::VexaLoginDialog>
{
    Q_OBJECT

public:
    VexaLoginDialog(Services services, QLocale::Language* currentLanguage,
                    std::function<void(QLocale::Language)> languageSetter);
    ~VexaLoginDialog() override;

    void changeLanguage(QLocale::Language language) override;
    // The window offers the password form whatever the server lists.
    void setPasswordLoginEnabled(bool enabled) override;
    void setOIDCLoginEnabled(bool enabled) override;

protected:
    void initUi() override;
    QString getVersionText() override;
    void initLanguages() override;

private:
    void replaceProductNameInTitle();
};

} // namespace sarvik::client
