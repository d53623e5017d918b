#include "settings/EditOperatorDialog.h"

#include "ClientLogging.h"
#include "ui_EditOperatorDialog.h"

#include "settings/OperatorChangeSet.h"
#include "settings/OperatorRules.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "validation/CompareValidationRule.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/Administrator.h"

#include <QDebug>
#include <QPushButton>
#include <QTimer>

namespace sarvik::client {

namespace {

constexpr int GroupIdRole = Qt::UserRole;

} // namespace

EditOperatorDialog::EditOperatorDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<common::ISettingsAPIService> settingsService, int operatorId)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), operatorId(std::max(operatorId, 0)),
      ui(new Ui::EditOperatorDialog), settingsService(std::move(settingsService))
{
    Q_ASSERT(this->settingsService);
    signalObject();
    if (!authContext->requirePrivilege(common::Privilege::of<common::IOperatorsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

EditOperatorDialog::~EditOperatorDialog()
{
    delete ui;
}

QLabel* EditOperatorDialog::getValidationLabel()
{
    return ui->validationLabel;
}

DialogBase::TaskPtr EditOperatorDialog::loadData()
{
    const std::optional<int> id = operatorId > 0 ? std::optional<int>(operatorId) : std::nullopt;
    const auto task = settingsService->getDataForEditOperatorDialog(id, authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        adminGroups = entityManager->getAll<db::AdminGroup>(common::EntityQueryMethod::Current);
    });
    return task;
}

void EditOperatorDialog::addLocks()
{
    const auto whole = [](db::EntityType type) {
        return common::LockableResource{common::LockableResource::EntitySetKind, type, -1};
    };
    lockManager.addLocks({{whole(db::EntityType::Administrator), common::ResourceLockType::Write},
                          {whole(db::EntityType::AdminPreferences), common::ResourceLockType::Write},
                          {whole(db::EntityType::AdminGroup), common::ResourceLockType::Write}});
}

void EditOperatorDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    ok->setText(tr("Ok"));
    fillGroups();
    for (QLabel* label : {ui->realNameLabel, ui->groupLabel, ui->usernameLabel2, ui->emailHeader, ui->passwordLabel2,
                          ui->confirmPasswordLabel, ui->phoneNumberLabel, ui->changePasswordLabel,
                          ui->mustChangePasswordLabel, ui->ldapIdentifierLabel, ui->externalIdLabel})
        label->setProperty("type", QStringLiteral("h3"));
    ui->changePassword->setChecked(true);
    ui->changePassword->hide();
    ui->changePasswordLabel->hide();
    addRules();
    if (!authContext->requirePrivilege(common::Privilege::of<common::IOperatorsPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess)) {
        setInputsEnabled(false);
        showOnlyCancelButton();
    }
    connect(signalObject(), &common::details::IDialogBaseMeta::initializationFinished, this,
            &EditOperatorDialog::showOperator);
}

// A new operator is offered only the groups the logged-in operator may give.
void EditOperatorDialog::fillGroups()
{
    for (const auto& group : adminGroups) {
        if (operatorId == 0 && !mayGiveGroup(*authContext, *group))
            continue;
        ui->groups->addItem(common::Localizer::localize(group->getName(), QStringLiteral("OperatorGroups")),
                            group->getId());
    }
}

void EditOperatorDialog::addRules()
{
    using common::RegexValidation;
    Validator* validator = getValidator();
    const auto regex = [this, validator](QLineEdit* edit, const QRegExp& pattern, bool live, const QString& message) {
        auto rule = std::make_shared<RegexValidationRule>(edit, pattern, true, message, live, 0);
        validator->addValidationRule(rule);
        return rule;
    };
    const QString userNameText = tr("Username must be between 3 and 20 characters long and can only contain "
                                    "alphanumeric characters of the english alphabet and can not start with a number.");
    regex(ui->userName, RegexValidation::REGEX_ALPHANUMCHAR_3_20, false, userNameText);
    regex(ui->userName, RegexValidation::REGEX_ALPHANUMCHAR_3_20_OPTIONAL, true, userNameText);
    regex(ui->phoneNumber, RegexValidation::REGEX_PHONENUMBER_OPTIONAL, true,
          tr("Phone number must be in format '+00 00 000 0000' (separator could be space, - or /)."));
    const QString emailText = tr("E-mail address must be in the format 'name@example.com'.");
    regex(ui->emailAddress, RegexValidation::REGEX_EMAIL, false, emailText);
    regex(ui->emailAddress, RegexValidation::REGEX_EMAIL_OPTIONAL, true, emailText);
    const QString fullNameText = tr("Full name must be a name between 2 and 50 characters.");
    regex(ui->realName, RegexValidation::REGEX_CUSTOM_2_50, false, fullNameText);
    regex(ui->realName, RegexValidation::REGEX_CUSTOM_MAX_50, true, fullNameText);

    usernameExistsRule = std::make_shared<CustomValidationRule>(
        ui->userName, CustomValidationRule::Check([this] {
            const QString name = ui->userName->text();
            if (administrator && administrator->getUsername() == name)
                return true;
            const auto all = entityManager->getAll<db::Administrator>(common::EntityQueryMethod::Current);
            return std::none_of(all.cbegin(), all.cend(),
                                [&name](const auto& admin) { return admin->getUsername() == name; });
        }),
        tr("Username already exists."), true, 0);
    passwordRule = std::make_shared<RegexValidationRule>(ui->password, RegexValidation::REGEX_PASSWORD, false,
                                                         tr("Password must be 5-50 characters long."), false, 0);
    const QString matchText = tr("The password and its confirmation must be the same.");
    // While typing, a side not filled in yet does not count.
    passwordMatchRule = std::make_shared<CompareValidationRule<QString>>(
        ui->password, ui->password2,
        [this] { return ui->password2->text().isEmpty() ? QString() : ui->password->text(); },
        [this] { return ui->password->text().isEmpty() ? QString() : ui->password2->text(); },
        ValidationComparison::Equal, matchText);
    passwordConfirmRule = std::make_shared<CustomValidationRule>(
        QList<QWidget*>{ui->password, ui->password2},
        CustomValidationRule::Check([this] { return ui->password->text() == ui->password2->text(); }), matchText, false,
        0);
    emailDuplicateRule = std::make_shared<CustomValidationRule>(ui->emailAddress, CustomValidationRule::Check([this] {
                                                                    return !isUsedByAnother(db::Administrator::Email,
                                                                                            ui->emailAddress->text());
                                                                }),
                                                                tr("Duplicated e-mail address"), true, 0);
    externalIdDuplicateRule = std::make_shared<CustomValidationRule>(
        ui->externalId, CustomValidationRule::Check([this] {
            return !isUsedByAnother(db::Administrator::ExternalId, ui->externalId->text());
        }),
        tr("Duplicated external ID"), true, 0);
    for (const auto& rule : {usernameExistsRule, passwordRule, passwordMatchRule, passwordConfirmRule,
                             emailDuplicateRule, externalIdDuplicateRule})
        validator->addValidationRule(rule);
}

// Empty values are never duplicates; the operator's own record is no other.
bool EditOperatorDialog::isUsedByAnother(const common::Field& field, const QString& value) const
{
    if (value.isEmpty())
        return false;
    const QString userName = ui->userName->text();
    const auto all = entityManager->getAll<db::Administrator>(common::EntityQueryMethod::Current);
    return std::any_of(all.cbegin(), all.cend(), [&](const auto& admin) {
        return admin->getFieldValue(field).toString() == value && admin->getUsername() != userName;
    });
}

void EditOperatorDialog::showOperator()
{
    if (operatorId == 0) {
        QTimer::singleShot(0, ui->realName, [this] { ui->realName->setFocus(Qt::OtherFocusReason); });
        return;
    }
    administrator = entityManager->getById<db::Administrator>(operatorId, common::EntityQueryMethod::Current);
    if (!administrator) {
        refuseEditing(tr("The operator no longer exists."));
        return;
    }
    const auto group = administrator->getOneAdminGroup(common::ConstantPredicate::All);
    if (!group) {
        refuseEditing(tr("The operator belongs to no operator group."));
        return;
    }
    bool mayEdit = !group->getHasAllPrivileges() || group->getName() == authContext->getLoggedInAdminGroupName();
    ui->userName->setText(administrator->getUsername());
    ui->realName->setText(administrator->getFullName());
    ui->ldapIdentifier->setText(administrator->getLdapIdentifier());
    ui->externalId->setText(administrator->getExternalId());
    ui->changePasswordOnLogin->setChecked(administrator->getMustChangePassword());
    for (int i = 0; i < ui->groups->count(); ++i) {
        const int id = ui->groups->itemData(i, GroupIdRole).toInt();
        if (id == group->getId()) {
            ui->groups->setCurrentIndex(i);
            mayEdit = mayEdit && holdsPrivilegesOf(*authContext, *group);
        }
        const auto offered = entityManager->getById<db::AdminGroup>(id, common::EntityQueryMethod::Current);
        if (!offered || !mayGiveGroup(*authContext, *offered))
            uihelper::disableComboBoxItem(ui->groups, i);
    }
    ui->changePassword->show();
    ui->changePasswordLabel->show();
    ui->changePassword->setChecked(false);
    ui->emailAddress->setText(administrator->getEmail());
    ui->phoneNumber->setText(administrator->getPhone());
    getValidator()->removeValidationRule(passwordRule);
    getValidator()->removeValidationRule(passwordMatchRule);
    ui->password->setEnabled(false);
    ui->password2->setEnabled(false);
    ui->userName->setEnabled(false);
    if (administrator->getUsername() == authContext->getLoggedInAdminName())
        ui->groups->setEnabled(false);
    if (!mayEdit)
        setInputsEnabled(false);
    connect(ui->changePassword, &QCheckBox::stateChanged, this, &EditOperatorDialog::passwordChangedHandler);
}

// Nothing can be saved over an operator the loaded data do not describe whole.
void EditOperatorDialog::refuseEditing(const QString& reason)
{
    setInputsEnabled(false);
    showOnlyCancelButton();
    ui->validationLabel->setText(reason);
}

void EditOperatorDialog::setInputsEnabled(bool enabled)
{
    for (QWidget* input : std::initializer_list<QWidget*>{
             ui->changePassword, ui->changePasswordOnLogin, ui->emailAddress, ui->groups, ui->password, ui->password2,
             ui->phoneNumber, ui->realName, ui->userName, ui->ldapIdentifier, ui->externalId})
        input->setEnabled(enabled);
}

void EditOperatorDialog::passwordChangedHandler(int stateID)
{
    if (stateID == Qt::Checked) {
        getValidator()->addValidationRule(passwordRule);
        getValidator()->addValidationRule(passwordMatchRule);
        ui->password->setEnabled(true);
        ui->password2->setEnabled(true);
    } else if (stateID == Qt::Unchecked) {
        getValidator()->removeValidationRule(passwordRule);
        getValidator()->removeValidationRule(passwordMatchRule);
        ui->password->setEnabled(false);
        ui->password2->setEnabled(false);
    } else {
        qCDebug(lcSarvikClient) << "passwordChangedHandler: unexpected state" << stateID;
    }
}

DialogBase::TaskPtr EditOperatorDialog::persist()
{
    qCDebug(lcSarvikClient) << "persist operator: " << ui->userName->text();
    auto admin = administrator;
    if (!admin) {
        admin = std::static_pointer_cast<db::Administrator>(entityManager->create(db::EntityType::Administrator));
        admin->setIsActive(true);
    }
    admin->setFullName(ui->realName->text().simplified());
    admin->setUsername(ui->userName->text());
    admin->setEmail(ui->emailAddress->text().simplified());
    admin->setPhone(ui->phoneNumber->text().simplified());
    admin->setMustChangePassword(ui->changePasswordOnLogin->isChecked());
    admin->setLdapIdentifier(ui->ldapIdentifier->text());
    admin->setExternalId(ui->externalId->text());
    // The wire form only: the backend stores its own salted hash of it.
    if (ui->changePassword->isChecked())
        admin->setPasswordHash(authContext->hashPassword(ui->password->text()));

    const int groupId = ui->groups->currentData(GroupIdRole).toInt();
    const auto chosen = entityManager->getById<db::AdminGroup>(groupId, common::EntityQueryMethod::Current);
    const auto current = admin->getOneAdminGroup(common::ConstantPredicate::All);
    if (chosen && chosen != current) {
        if (current)
            admin->removeAdminGroup(current);
        admin->addAdminGroup(chosen, std::make_shared<db::AdminGroupRelation>());
    }

    const auto dataSet = entityManager->getDataSetForPersist();
    addOperatorChanges(*entityManager, dataSet, true);
    const auto task = settingsService->saveDataForEditOperatorDialog(dataSet, authContext->getCallerContext());
    const bool editsSelf = administrator && administrator->getUsername() == authContext->getLoggedInAdminName();
    const QString shownName = ui->realName->text();
    task->onFinished(this, [this, editsSelf, shownName](TaskPtr) {
        if (editsSelf && mainWindow)
            mainWindow->setAdminDisplayname(shownName);
    });
    return task;
}

void EditOperatorDialog::handleSaveDataFailure(TaskPtr task)
{
    const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
    if (error && error->first == common::APIException::InvalidOperation.first) {
        if (error->second.endsWith(QLatin1String("Duplicated external id"))) {
            ModalMessageBox::ask(nullptr, QMessageBox::Critical, tr("Duplicated external id"),
                                 tr("The given external id is already used for another operator."), QMessageBox::Ok);
            return;
        }
        if (error->second.endsWith(QLatin1String("Duplicated e-mail address"))) {
            ModalMessageBox::ask(nullptr, QMessageBox::Critical, tr("Duplicated e-mail address"),
                                 tr("The given e-mail address is already used for another operator."), QMessageBox::Ok);
            return;
        }
    }
    DialogBase::handleSaveDataFailure(std::move(task));
}

} // namespace sarvik::client
