#pragma once

#include <QRegExp>

#include <functional>
#include <memory>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client {

namespace Ui {
class VexaLoginDialog;
}
template <typename Form>
class LoginDialogBase;

// A typed time of day, "H:MM" or "HH:MM", trailing spaces allowed. Main
// thread only: matching keeps its state in the object.
extern const QRegExp timeOfDayRegExp;

// Finished continuations of the log-in window's forgotten-password requests, attached with the dialog as context.
using LoginTaskCallback = std::function<void(std::shared_ptr<qorb::common::AsyncTask>)>;
// The token was e-mailed: show the form that sets the password with it.
LoginTaskCallback makeTokenSentCallback(LoginDialogBase<Ui::VexaLoginDialog>* dialog);
// The password was set: back to the log-in form, the new password typed in.
LoginTaskCallback makePasswordChangedCallback(LoginDialogBase<Ui::VexaLoginDialog>* dialog);

} // namespace sarvik::client
