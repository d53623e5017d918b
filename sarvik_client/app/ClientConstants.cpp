#include "app/ClientConstants.h"

#include "login/LoginDialogBase.h"
#include "ui_VexaLoginDialog.h"

#include <QCoreApplication>

namespace sarvik::client {

const QRegExp timeOfDayRegExp(QStringLiteral("^((?:(?:[0-1]?[0-9])|(?:2[0-3])):[0-5][0-9]) *$"), Qt::CaseSensitive,
                              QRegExp::RegExp);

namespace {
using Dialog = LoginDialogBase<Ui::VexaLoginDialog>;

void setColumnWidth(QFrame* frame, int width)
{
    frame->setMaximumWidth(width);
    frame->setMinimumWidth(width);
}

void setVisible(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}
} // namespace

LoginTaskCallback makeTokenSentCallback(Dialog* dialog)
{
    return [dialog](std::shared_ptr<qorb::common::AsyncTask>) {
        Ui::VexaLoginDialog* ui = dialog->form();
        dialog->showMessage(
            [] { return QCoreApplication::translate("LoginDialog", "Your token was sent to your email address."); });
        setColumnWidth(ui->centerFrame, 500);
        setVisible({ui->emailLabel, ui->tfEmail, ui->resetPasswordLoginFrame}, false);
        setVisible({ui->changePasswordLoginFrame, ui->passwordLabel}, true);
        for (QLineEdit* field : {ui->tfPassword, ui->tfPassAgain, ui->tfToken})
            field->clear();
        setVisible({ui->tfPassword, ui->passAgainLabel, ui->tfPassAgain, ui->tokenLabel, ui->tfToken}, true);
        ui->changePasswordBtn->setDefault(true);
        // The token is typed next; the focus, on the button just hidden, would pass to a language flag.
        ui->tfToken->setFocus(Qt::OtherFocusReason);
    };
}

LoginTaskCallback makePasswordChangedCallback(Dialog* dialog)
{
    return [dialog](std::shared_ptr<qorb::common::AsyncTask>) {
        Ui::VexaLoginDialog* ui = dialog->form();
        dialog->showMessage([] { return QCoreApplication::translate("LoginDialog", "Password changed succesfully"); });
        setColumnWidth(ui->centerFrame, 300);
        setVisible({ui->emailLabel, ui->tfEmail, ui->resetPasswordLoginFrame, ui->changePasswordLoginFrame,
                    ui->passAgainLabel, ui->tfPassAgain, ui->tokenLabel, ui->tfToken},
                   false);
        // The new password stays typed in, so Return logs in with it; the
        // focus, on the button just hidden, would pass to a language flag.
        setVisible({ui->passwordLabel, ui->tfPassword, ui->loginChangeDbFrame, ui->btnForgotPass}, true);
        ui->btnLogIn->setDefault(true);
        ui->tfPassword->setFocus(Qt::OtherFocusReason);
    };
}

} // namespace sarvik::client
