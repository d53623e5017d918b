/*
 * Lets an operator view and edit the mail server settings and try the saved ones. loadData fetches
 * the stored connection and keeps it, without its password, as the state that display shows and
 * passwordMustBeTyped compares against. initUi needs that load to have finished; it then fills the
 * boxes, adds the save rules and disables the inputs for those who may not change anything. Saving
 * goes the other way: collect reads the widgets into a new connection and persist sends it.
 * mayChange decides both whether the editing lock is taken and whether the inputs can be used.
 */
#include "settings/SMTPSettingsDialog.h"

#include "ui_SMTPSettingsDialog.h"

#include "text/ModalMessageBox.h"
#include "session/IAuthContext.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/ui/ISettingsPage.h"

#include <QPushButton>

namespace sarvik::client {

SMTPSettingsDialog::SMTPSettingsDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<common::IEmailService> email, bool readOnly)
    : DialogBase(std::move(bundle), std::move(taskService)), ui(new Ui::SMTPSettingsDialog), email(std::move(email)),
      lookOnly(readOnly)
{
    // The parameter has the same name as the member and is moved from by now, so the check has to
    // go through this.
    Q_ASSERT(this->email);
    if (!authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

SMTPSettingsDialog::~SMTPSettingsDialog()
{
    delete ui;
}

QLabel* SMTPSettingsDialog::getValidationLabel()
{
    return ui->validationLabel;
}

// Both conditions are needed: a dialog opened read-only stays so even with full access, and read
// access alone opens the dialog but changes nothing.
bool SMTPSettingsDialog::mayChange() const
{
    return !lookOnly
        && authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

DialogBase::TaskPtr SMTPSettingsDialog::loadData()
{
    const auto task = email->getSMTPConnection();
    task->onFinished(this, [this](common::SMTPConnection connection) {
        loaded = connection;
        // The flag has to be read before the password is cleared, or it would be false for every
        // connection. After that loaded carries no password that display could show.
        passwordStored = !loaded.password_.isEmpty();
        loaded.password_.clear();
    });
    return task;
}

void SMTPSettingsDialog::initUi()
{
    ui->setupUi(this);
    // The items of both boxes carry their enum value as data. display finds an item by that number
    // and collect casts it back, so neither depends on the translated texts.
    ui->encryptionComboBox->addItem(tr("None"), int(common::SMTPEncryptionType::Unencrypted));
    ui->encryptionComboBox->addItem(tr("SSL"), int(common::SMTPEncryptionType::SSL));
    ui->encryptionComboBox->addItem(tr("TLS"), int(common::SMTPEncryptionType::TLS));
    ui->sslToleranceComboBox->addItem(tr("Strict"), int(common::SMTPSSLTolerance::Strict));
    ui->sslToleranceComboBox->addItem(tr("Allow self-signed certificates"),
                                      int(common::SMTPSSLTolerance::AllowSelfSigned));
    ui->sslToleranceComboBox->addItem(tr("Ignore all certificate errors"),
                                      int(common::SMTPSSLTolerance::IgnoreAllErrors));
    if (passwordStored)
        ui->passwordEdit->setPlaceholderText(tr("Unchanged"));
    ui->testButton->setToolTip(tr("Tries the saved settings."));
    display();

    getValidator()->addValidationRule(std::make_shared<RegexValidationRule>(
        ui->hostEdit, common::RegexValidation::REGEX_HOST, true, tr("The SMTP server is not valid."), true, 0));
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->senderAddressEdit,
        [this] {
            // Emptiness is tested apart from the pattern, so a sender address is required even if
            // the pattern accepts an empty text.
            const QString address = ui->senderAddressEdit->text().trimmed();
            return !address.isEmpty()
                && common::RegexValidation::exactMatch(common::RegexValidation::REGEX_EMAIL_OPTIONAL, address);
        },
        tr("The sender address is not valid."), true, 0));
    // The stored password belongs to its server and user name; the backend refuses it for another.
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        QList<QWidget*>{ui->hostEdit, ui->usernameEdit, ui->passwordEdit}, [this] { return !passwordMustBeTyped(); },
        tr("The SMTP password must be typed again for another server or user name."), true, 0));

    connect(ui->testButton, &QPushButton::clicked, this, &SMTPSettingsDialog::testConnection);
    if (!mayChange()) {
        // The casts give the list one element type, which the differing widget pointers would not
        // yield on their own.
        for (QWidget* input : {static_cast<QWidget*>(ui->hostEdit), static_cast<QWidget*>(ui->portSpinBox),
                               static_cast<QWidget*>(ui->encryptionComboBox),
                               static_cast<QWidget*>(ui->sslToleranceComboBox), static_cast<QWidget*>(ui->usernameEdit),
                               static_cast<QWidget*>(ui->passwordEdit), static_cast<QWidget*>(ui->senderAddressEdit),
                               static_cast<QWidget*>(ui->senderNameEdit), static_cast<QWidget*>(ui->testButton)})
            input->setEnabled(false);
        showOnlyCancelButton();
        ui->validationLabel->setText(tr("The mail settings cannot be changed here."));
    }
}

void SMTPSettingsDialog::addLocks()
{
    // A viewer takes no write lock, so looking at the settings does not keep another operator from
    // editing them.
    if (mayChange())
        lockManager.addLock(common::SMTPConnection::editingLock(), common::ResourceLockType::Write);
}

void SMTPSettingsDialog::display()
{
    ui->hostEdit->setText(loaded.host_);
    // A port of 0 or below counts as not set and shows as 25, which a later save then sends.
    ui->portSpinBox->setValue(loaded.port_ > 0 ? loaded.port_ : 25);
    // findData gives -1 for a value no item carries; max turns that into 0, the first item, so the
    // box is not left without a selection.
    ui->encryptionComboBox->setCurrentIndex(std::max(0, ui->encryptionComboBox->findData(int(loaded.encryptionType_))));
    ui->sslToleranceComboBox->setCurrentIndex(
        std::max(0, ui->sslToleranceComboBox->findData(int(loaded.sslTolerance_))));
    ui->usernameEdit->setText(loaded.username_);
    ui->passwordEdit->clear();
    ui->senderAddressEdit->setText(loaded.senderAddress_);
    ui->senderNameEdit->setText(loaded.senderName_);
}

// A password is asked for only if one is stored, the field is empty, a user name is given and the
// account differs. With mail1 and user1 loaded, typing MAIL1 keeps the account, since hosts
// compare without case, while mail2 or user2 demands the password.
bool SMTPSettingsDialog::passwordMustBeTyped() const
{
    const common::SMTPConnection typed = collect();
    const bool sameAccount =
        typed.host_.compare(loaded.host_.trimmed(), Qt::CaseInsensitive) == 0 && typed.username_ == loaded.username_;
    return passwordStored && typed.password_.isEmpty() && !typed.username_.isEmpty() && !sameAccount;
}

// An empty password keeps the stored one: the backend never serves it.
common::SMTPConnection SMTPSettingsDialog::collect() const
{
    common::SMTPConnection connection;
    connection.host_ = ui->hostEdit->text().trimmed();
    connection.port_ = ui->portSpinBox->value();
    connection.encryptionType_ = common::SMTPEncryptionType(ui->encryptionComboBox->currentData().toInt());
    connection.sslTolerance_ = common::SMTPSSLTolerance(ui->sslToleranceComboBox->currentData().toInt());
    connection.username_ = ui->usernameEdit->text().trimmed();
    // Taken as typed, unlike the other texts: blanks at the ends may belong to the password.
    connection.password_ = ui->passwordEdit->text();
    connection.senderAddress_ = ui->senderAddressEdit->text().trimmed();
    connection.senderName_ = ui->senderNameEdit->text().trimmed();
    return connection;
}

DialogBase::TaskPtr SMTPSettingsDialog::persist()
{
    // collect has to run before the field is cleared. An empty password in the request means that
    // the stored one is kept, so the typed one would be lost.
    const auto task = email->setSMTPConnection(collect());
    // The typed password goes with the request and nowhere else.
    ui->passwordEdit->clear();
    return task;
}

void SMTPSettingsDialog::testConnection()
{
    // Off until the test ends, so that further clicks cannot start a second test beside it.
    ui->testButton->setEnabled(false);
    const auto task = email->testConnection();
    // onEnded runs after success and failure alike, so the button comes back in both cases.
    task->onEnded(this, [this](const std::shared_ptr<qorb::common::AsyncTask>& ended, bool success) {
        ui->testButton->setEnabled(true);
        const auto error = common::APIException::extractFromExceptionPtr(ended->getStoredException());
        const QString reason = error ? error->second : tr("Unknown error");
        const QString text = success ? tr("The connection to the mail server works.")
                                     : tr("The connection to the mail server failed: %1").arg(reason);
        ModalMessageBox::exec({success ? QMessageBox::Information : QMessageBox::Warning, this, tr("Test connection"),
                               text, QMessageBox::Ok, QMessageBox::Ok});
    });
    task->runManaged(this);
}

} // namespace sarvik::client
