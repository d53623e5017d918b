#include "login/ChangePasswordDialog.h"

#include "ui_ChangePasswordDialog.h"

#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/ValidationHelper.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/Localizer.h"

#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace sarvik::client {

namespace {
// Passwords of 5 to 50 characters, full names of 2 to 50 and of at most 50.
const QRegExp passwordPattern(QStringLiteral("^.{5,50}$"));
const QRegExp fullNamePattern(QStringLiteral("^.{2,50}$"));
const QRegExp fullNameMaxPattern(QStringLiteral("^.{0,50}$"));

struct LanguageChoice
{
    const char* name;
    QLocale::Language language;
};
const LanguageChoice languageChoices[] = {
    {"English", QLocale::English},
    {"Magyar", QLocale::Hungarian},
    {"Polski", QLocale::Polish},
};
} // namespace

ChangePasswordDialog::ChangePasswordDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IAuthenticationService> authenticationService,
                                           const QMap<QString, QVariant>& arguments)
    : DialogBase(std::move(bundle), std::move(taskService), arguments), ui(new Ui::ChangePasswordDialog),
      authenticationService(std::move(authenticationService))
{
    if (arguments.contains(QStringLiteral("OldPassword")))
        oldPassword = arguments.value(QStringLiteral("OldPassword")).toString();
    if (arguments.contains(QStringLiteral("EmailStart")))
        emailStart = arguments.value(QStringLiteral("EmailStart")).toBool();
    if (arguments.contains(QStringLiteral("MustChangePassword")))
        mustChangePassword = arguments.value(QStringLiteral("MustChangePassword")).toBool();
}

ChangePasswordDialog::~ChangePasswordDialog()
{
    delete ui;
}

QLabel* ChangePasswordDialog::getValidationLabel()
{
    return ui->validationLabel;
}

DialogBase::TaskPtr ChangePasswordDialog::loadData()
{
    return getTaskService()->createNoOpTask();
}

void ChangePasswordDialog::initUi()
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ChangePasswordDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &ChangePasswordDialog::reject);
    uihelper::setStyleProperty(ui->buttonBox->button(QDialogButtonBox::Ok), "highlight", QStringLiteral("default"),
                               true);
    for (const LanguageChoice& choice : languageChoices)
        ui->languageComboBox->addItem(QIcon(), QString::fromLatin1(choice.name), int(choice.language));
    // Nothing stored yet: the language of the session, which only OK stores.
    const QString language = adminPreferenceCache->language();
    const int stored = ui->languageComboBox->findText(language, Qt::MatchExactly | Qt::MatchCaseSensitive);
    const int running = ui->languageComboBox->findData(int(common::Localizer::getCurrentLocale().language()));
    ui->languageComboBox->setCurrentIndex(language.isEmpty() ? std::max(running, 0) : stored);
    ui->fullNameEdit->setText(adminPreferenceCache->fullName());
    ui->email->setText(adminPreferenceCache->email());
    uihelper::setStyleProperty({ui->fullNameLabel, ui->confirmPasswordLabel, ui->languageLabel, ui->newPasswordLabel,
                                ui->oldPasswordLabel, ui->emailHeader},
                               "dialog-header", QStringLiteral("h3"));
    uihelper::setStyleProperty({ui->tbxOldPassword, ui->tbxNewPassword, ui->tbxConfirm}, "type", QStringLiteral("h3"));

    const QString fullNameMessage = tr("Full name must be a name between 2 and 50 characters.");
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->email, [this] { return !emailTaken; }, tr("Another operator already has this email address."), true, 0));
    getValidator()->addValidationRule(
        std::make_shared<RegexValidationRule>(ui->fullNameEdit, fullNamePattern, true, fullNameMessage, false, 0));
    getValidator()->addValidationRule(
        std::make_shared<RegexValidationRule>(ui->fullNameEdit, fullNameMaxPattern, true, fullNameMessage, true, 0));
    connect(signalObject(), &common::details::IDialogBaseMeta::initializationFinished, this,
            &ChangePasswordDialog::onOpened);
}

void ChangePasswordDialog::onOpened()
{
    if (mustChangePassword && ui->tbxNewPassword->text().isEmpty()) {
        ui->validationLabel->setText(tr("You must change your password."));
        ValidationHelper::applyValidationErrorStyle(ui->tbxNewPassword);
        ui->validationLabel->show();
    }
    QTimer::singleShot(0, this, [this] {
        if (emailStart) {
            ui->email->setFocus();
        } else if (!oldPassword.isEmpty()) {
            ui->tbxOldPassword->setText(oldPassword);
            ui->tbxOldPassword->setEnabled(false);
            ui->tbxNewPassword->setFocus();
        } else {
            ui->fullNameEdit->setFocus();
        }
    });
}

bool ChangePasswordDialog::refuse(const QString& message, std::initializer_list<QWidget*> fields)
{
    ui->validationLabel->setText(message);
    for (QWidget* field : fields)
        ValidationHelper::applyValidationErrorStyle(field);
    ui->validationLabel->show();
    return false;
}

bool ChangePasswordDialog::accepting()
{
    const QString newPassword = ui->tbxNewPassword->text();
    if (mustChangePassword && newPassword.isEmpty())
        return refuse(tr("You must change your password."), {ui->tbxNewPassword});
    if (!newPassword.isEmpty()) {
        if (!passwordPattern.exactMatch(newPassword))
            return refuse(tr("Password must be 5-50 characters long."), {ui->tbxNewPassword});
        if (newPassword != ui->tbxConfirm->text())
            return refuse(tr("The password and its confirmation must be the same."),
                          {ui->tbxNewPassword, ui->tbxConfirm});
        if (newPassword == ui->tbxOldPassword->text())
            return refuse(tr("A previous password cannot be used as new password"),
                          {ui->tbxNewPassword, ui->tbxOldPassword, ui->tbxConfirm});
    }
    return DialogBase::accepting();
}

DialogBase::TaskPtr ChangePasswordDialog::acceptingAsync()
{
    const TaskPtr task =
        authenticationService->checkAdminEmailDuplication(authContext->getCallerContext(), ui->email->text());
    task->onEnded(this, [this](TaskPtr ended, bool succeeded) {
        if (succeeded)
            return;
        // Only the refusal says the address is another's; any other failure (a lost
        // connection, an ended session) is told as it is, and OK may be tried again.
        const auto error = common::APIException::extractFromExceptionPtr(ended->getStoredException());
        if (!error || error->first != common::APIException::NotUnique.first) {
            refuse(withFailureReason(tr("The e-mail address could not be checked."), ended), {ui->email});
            return;
        }
        emailTaken = true;
        getValidator()->validate(true);
        emailTaken = false;
    });
    return task;
}

DialogBase::TaskPtr ChangePasswordDialog::persist()
{
    mainWindow->setLanguage(QLocale::Language(ui->languageComboBox->currentData().toInt()));
    const QString fullName = ui->fullNameEdit->text();
    const QString email = ui->email->text();
    const QString language = ui->languageComboBox->currentText();
    const auto taskService = getTaskService();
    const auto preferences = adminPreferenceCache;
    const TaskPtr storePreferences = taskService->createTask([preferences, fullName, email, language](TaskPtr) {
        preferences->setFullName(fullName);
        preferences->setEmail(email);
        preferences->setLanguage(language);
    });
    if (ui->tbxNewPassword->text().isEmpty())
        return storePreferences;
    const TaskPtr changePassword = authenticationService->changePassword(
        authContext->getLoggedInAdminName(), ui->tbxOldPassword->text(), ui->tbxNewPassword->text());
    const auto window = mainWindow;
    changePassword->onFinished(
        [window](TaskPtr) {
            ModalMessageBox::exec({QMessageBox::Information, window->widget(), tr("Password changed"),
                                   tr("Your password is successfully changed."), QMessageBox::Ok,
                                   QMessageBox::NoButton});
        },
        true);
    return taskService->createSequence({storePreferences, changePassword});
}

} // namespace sarvik::client
