/*
 * Builds and runs the form for adding or editing a user, written as a template over the generated
 * form class. initUi fills the widgets from the edited user or from defaults and, as its last
 * step, records their values, which are later compared to decide whether closing needs a question.
 * On saving, applyUiToUser writes the widgets back to the user, its relations and its cards, and
 * collectPersistData gathers the resulting changes into one data set. Edit, upload and PIN rights
 * are separate and decide which widgets work, what is shown and what is written. Some controls
 * write to the edited user as soon as they are used, so the apply methods compare against a user
 * that may already have changed.
 */
#include "users/AddUserDialogBase.h"

#include "ui_AddUserDialogVexa.h"

#include "changecheck/RevertButtonForComboBox.h"
#include "changecheck/RevertButtonForDateEdit.h"
#include "changecheck/RevertButtonForLineEdit.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/CardHelper.h"
#include "helpers/NamingHelper.h"
#include "helpers/UserHelper.h"
#include "setup/tablehelper.h"
#include "models/EntityTableModel.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "ui/DiscardChangesQuestion.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"
#include "widgets/ImageLabel.h"
#include "widgets/InfoButton.h"
#include "widgets/OperationsDelegate.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/FingerprintUserRelation.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserGender.h"

#include <QBuffer>
#include <QEasingCurve>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSortFilterProxyModel>

namespace sarvik::client {

namespace {

constexpr int AddUserAnimationMs = 100;
// Length of the validity period proposed for a new user, and also for an existing user without an
// end date. From 2025-03-10 the proposal is 2028-03-10; from 29 February Qt moves to 28 February
// when the target year is no leap year.
constexpr int ValidityYears = 3;
// Has to stay within the 4 to 8 digits that the PIN rule in addValidationRules asks for, or a new
// user would start with an invalid PIN.
constexpr int NewPinDigits = 4;
// A birth date edit at its minimum holds no date.
const QDate NoBirthDate(1900, 1, 1);

// Makes the last day of validity count in full: 2025-05-31 becomes 2025-05-31 23:59:59, whereas
// midnight would end the validity as that day begins.
QDateTime endOfDay(const QDate& date)
{
    return QDateTime(date, QTime(23, 59, 59));
}

} // namespace

// Creates only the form object. Its widget pointers mean nothing until initUi has run setupUi,
// which is why methods that may be called earlier test formBuilt.
template <typename Form>
AddUserDialogBase<Form>::AddUserDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IUploadFileService> uploadFileService,
                                           std::shared_ptr<common::IUsersAPIService> usersApiService,
                                           std::shared_ptr<common::IMonitorAPIService> monitorApiService,
                                           std::shared_ptr<common::IGetCardService> getCardService,
                                           std::shared_ptr<common::ISerialPortService> serialPortService,
                                           const QMap<QString, QVariant>& pageArgs)
    : AbstractAddUserDialog(std::move(bundle), std::move(taskService), std::move(uploadFileService),
                            std::move(usersApiService), std::move(monitorApiService), std::move(getCardService),
                            std::move(serialPortService), pageArgs),
      ui(new Form)
{
}

template <typename Form>
AddUserDialogBase<Form>::~AddUserDialogBase()
{
    // Frees the form object alone; the widgets that setupUi created belong to the dialog through
    // Qt's parent relation.
    delete ui;
}

// The order of the steps matters. The combo boxes need their items before loadUser searches them,
// applyPrivileges must come after loadUser because loading can enable the end date again, and the
// values are recorded last.
template <typename Form>
void AddUserDialogBase<Form>::initUi()
{
    ui->setupUi(this);
    // Set directly after setupUi, since from here on the widget pointers can be used;
    // setSaveButtonsEnabled and rejecting rely on this flag.
    formBuilt = true;
    ui->validationLabel->clear();
    ui->readOnlyLabel->hide();
    initStyles();
    initActivateButton();
    initNameFields();
    const QString idTip = QCoreApplication::translate(
        "AddUserDialog",
        "User id is assigned when the user is saved, \n It is used to identify users without a "
        "card or on web services (where available)");
    ui->userId->setToolTip(idTip);
    ui->userIdLabel->setToolTip(idTip);
    initPhoto();
    initCardSelector(ui->cardSelectorWrapper);
    initCardTable();
    initComboBoxes();
    populateCards();
    populateFingerprints();
    // Both kinds go into the same table model, so cards and fingerprints are listed together.
    cardModel->addEntities(currentCards);
    cardModel->addEntities(currentFingerprints);
    updateCardOperations();
    loadUser();
    addValidationRules();
    applyPrivileges();
    ui->handicappedIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/users/handicapped.png")));
    ui->handicappedLayout->addWidget(
        new InfoButton(QCoreApplication::translate(
                           "AddUserDialog", "Door opening can be adjusted for handicapped users ease of access."),
                       false));
    ui->handicappedCheckbox->setEnabled(mayEdit());
    addRevertButtons();
    initButtons();
    // Taken once loading, defaults and privileges are done, so that values set by the program do
    // not count as changes by the operator. A step added after this line that alters an input
    // would make an untouched dialog ask about discarding changes.
    loadedValues = formValues();
}

template <typename Form>
void AddUserDialogBase<Form>::initStyles()
{
    if (QPushButton* save = ui->buttonBox->button(QDialogButtonBox::Save))
        uihelper::setStyleProperty(save, "highlight", QStringLiteral("default"), true);
    uihelper::setStyleProperty(ui->statusLabel, "editorLabel", QStringLiteral("disabled"), true);
    uihelper::setStyleProperty({ui->basicSettingsHeader, ui->cardSettingsHeader, ui->cardsHeader}, "dialog-header",
                               QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->firstNameLabel,
                                ui->lastNameLabel,
                                ui->displayNameLabel,
                                ui->jobTitleLabel,
                                ui->pinCodeLabel,
                                ui->accessGroupLabel,
                                ui->departmentLabel2,
                                ui->validityLabel,
                                ui->userIdLabel,
                                ui->genderLabel,
                                ui->phoneLabel,
                                ui->birthDateLabel,
                                ui->idCardLabel,
                                ui->feorLabel,
                                ui->qualificationsLabel,
                                ui->locationsLabel,
                                ui->registrationNumberLabel,
                                ui->taxNumberLabel,
                                ui->roomLabel,
                                ui->nationalityLabel,
                                ui->addressLabel,
                                ui->languageLabel,
                                ui->userEmailLabel,
                                ui->LDAPLabel,
                                ui->externalIdLabel},
                               "dialog-header", QStringLiteral("h3"));
    for (QComboBox* combo : {ui->gender, ui->accessGroup, ui->department, ui->language})
        uihelper::setComboboxStylizable(combo);
    uihelper::setStyleProperty(ui->nextButton, "style", QStringLiteral("buttonBox"), true);
    // Uses clicked, which setChecked does not emit, so setting the button while loading does not
    // write to the user. A click changes the edited user at once, and the icon, tool tip and
    // status label then follow from the user.
    QObject::connect(ui->activateButton, &QPushButton::clicked, this, [this] {
        editedUser->setIsActive(!ui->activateButton->isChecked());
        updateActivePresentation();
    });
    // Unlike clicked, toggled is also emitted when the program changes the box, so the setChecked
    // call in loadValidity runs this handler too whenever it changes the state.
    QObject::connect(ui->undefinedCheckbox, &QCheckBox::toggled, this,
                     [this](bool checked) { onUndefinedToggled(checked); });
    // The height has to be read before the maximum height is set to 0 below; toggleAdditionalInfo
    // uses it as the end value of the opening animation.
    additionalInfoHeight = ui->additionalInfoWrapper->height();
    uihelper::setStyleProperty(ui->additionalHeaderButton, "collapse-button", QStringLiteral("horizontal"), true);
    uihelper::setStyleProperty(ui->additionalHeaderButton, "filterbutton", QStringLiteral("true"), true);
    // toggleAdditionalInfo reads this property to choose between opening and closing, and with any
    // value other than collapsed or expanded it would run neither animation.
    uihelper::setStyleProperty({ui->additionalHeaderButton, ui->additionalWrapper}, "state",
                               QStringLiteral("collapsed"));
    uihelper::setStyleProperty(ui->additionalWrapper, "collapse-button", QStringLiteral("horizontal"), true);
    ui->additionalInfoWrapper->setMaximumHeight(0);
    imageChanged = false;
    QObject::connect(ui->additionalHeaderButton, &QPushButton::clicked, this, [this] { toggleAdditionalInfo(); });
}

template <typename Form>
void AddUserDialogBase<Form>::initActivateButton()
{
    // The button has the inverse sense of the user's flag: checked means the user is disabled. The
    // same inversion appears in loadUser and applyUiToUser and must stay the same in all of them.
    ui->activateButton->setChecked(!editedUser->getIsActive());
    updateActivePresentation();
}

// Reads the user and not the button, so the user's flag must be set before this is called. The
// button shows the action a click would take: for an active user it offers Disable and the status
// label is hidden.
template <typename Form>
void AddUserDialogBase<Form>::updateActivePresentation()
{
    const bool active = editedUser->getIsActive();
    uihelper::setStyleProperty(ui->activateButton, "iconButton",
                               active ? QStringLiteral("disable") : QStringLiteral("enable"), true);
    const QString tip = active ? QCoreApplication::translate("AddUserDialog", "Disable")
                               : QCoreApplication::translate("AddUserDialog", "Enable");
    ui->activateButton->setToolTip(tip);
    ui->activateButton->setAccessibleName(tip);
    ui->statusLabel->setVisible(!active);
}

template <typename Form>
void AddUserDialogBase<Form>::setNameSwapped(bool swapped)
{
    // Row 1 of the grid holds the labels and row 2 the edits. When swapped, the last name takes
    // column 0 and the first name column 1; adding a widget that is already in the layout moves
    // it. The tab order is changed along with it, so that the keyboard follows the visible order
    // from left to right.
    nameSwapped = swapped;
    const int firstColumn = swapped ? 1 : 0;
    const int lastColumn = swapped ? 0 : 1;
    ui->basicsLayout->addWidget(ui->firstNameLabel, 1, firstColumn);
    ui->basicsLayout->addWidget(ui->firstName, 2, firstColumn);
    ui->basicsLayout->addWidget(ui->lastNameLabel, 1, lastColumn);
    ui->basicsLayout->addWidget(ui->lastName, 2, lastColumn);
    if (swapped)
        QWidget::setTabOrder(ui->lastName, ui->firstName);
    else
        QWidget::setTabOrder(ui->firstName, ui->lastName);
}

template <typename Form>
void AddUserDialogBase<Form>::initNameFields()
{
    setNameSwapped(adminPreferenceCache->getNameSwapped());
    // Connected before loadUser fills the names, so the display name is already recalculated while
    // loading. loadUser therefore sets the stored display name after both name fields.
    QObject::connect(ui->firstName, &QLineEdit::textChanged, this, [this] { updateDisplayName(); });
    QObject::connect(ui->lastName, &QLineEdit::textChanged, this, [this] { updateDisplayName(); });
    ui->displayNameInfoWrapper->layout()->addWidget(
        new InfoButton(QCoreApplication::translate(
                           "AddUserDialog",
                           "The user name format can be set in system settings. You can modify display names if you "
                           "have users with same name."),
                       false));
}

template <typename Form>
QString AddUserDialogBase<Form>::nameFormat() const
{
    return settingsCache->getValue(db::SettingsDataKey::NameDisplayFormat).toString();
}

template <typename Form>
QString AddUserDialogBase<Form>::generatedName() const
{
    // Works from the text in the widgets, not from the user. applyNames formats the stored names
    // in the same way, and the two results can be compared only because both use nameFormat.
    return NamingHelper::getUserNameInFormat(ui->firstName->text(), ui->lastName->text(), nameFormat());
}

// A displayed name the operator rewrote no longer follows the name fields.
template <typename Form>
void AddUserDialogBase<Form>::updateDisplayName()
{
    const QString generated = generatedName();
    const QString shown = ui->displayName->text();
    // The helper gets the shown name, the newly generated one and the last generated one, which
    // allows it to tell an automatic name from a rewritten one.
    const QString next = NamingHelper::followGeneratedName(shown, generated, lastGeneratedDisplayName);
    // Setting the text only when it differs avoids moving the cursor and emitting needless change
    // signals.
    if (next != shown)
        ui->displayName->setText(next);
}

template <typename Form>
void AddUserDialogBase<Form>::initPhoto()
{
    photoLabel = ui->photoLabel;
    photoLabel->setShowText(true);
    photoLabel->setEnabled(mayEdit());
    QObject::connect(photoLabel, &ImageLabel::clicked, this, [this] { refreshUserImage(); });
    // Starts from an empty image, so a user without a stored photo has a defined state before
    // loadStoredPhoto runs.
    setImage(QImage());
    loadStoredPhoto();
}

template <typename Form>
void AddUserDialogBase<Form>::initCardTable()
{
    cardTableView = ui->tableView;
    cardProxyModel = std::make_shared<QSortFilterProxyModel>(this);
    uihelper::initializeTable(ui->tableView, cardProxyModel, cardModel, false);
    ui->tableView->setTableName(QStringLiteral("AbstractAddUserDialog"), {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true);
    mainWindow->registerSizeableTable(ui->tableView);
    operationsDelegate = std::make_shared<OperationsDelegate>(cardModel, cardProxyModel, nullptr,
                                                              [](const QModelIndex&) { return false; });
    operationsDelegate->setupForView(ui->tableView, 4, {uihelper::Menu::Delete, uihelper::Menu::RecycleCard},
                                     std::nullopt);
    // Without edit rights the delegate is still set up, but its operations are connected to
    // nothing here, so choosing one does not reach onOperationCalled.
    if (mayEdit()) {
        QObject::connect(operationsDelegate.get(), &OperationsDelegate::operationCalled, this,
                         [this](uihelper::Menu operation, QModelIndex index) { onOperationCalled(operation, index); });
        // Sorting the table moves its rows and makes the proxy emit layoutChanged; the operations
        // are updated then so that they match the rows again.
        QObject::connect(cardProxyModel.get(), &QSortFilterProxyModel::layoutChanged, operationsDelegate.get(),
                         &OperationsDelegate::updateOperations);
    }
}

template <typename Form>
void AddUserDialogBase<Form>::initButtons()
{
    // Next is offered only while adding a user. The edit right is tested again because this runs
    // after applyPrivileges has hidden the button and would otherwise show it once more.
    ui->nextButton->setVisible(!editingExistingUser && mayEdit());
    QObject::connect(ui->buttonBox, &QDialogButtonBox::rejected, this, [this] { reject(); });
    // Without write rights OK only closes: nothing is saved, and the opener
    // is not told that something was.
    QObject::connect(ui->buttonBox, &QDialogButtonBox::accepted, this, [this] {
        // Save and Next both end in accept, so the flag that tells them apart must be set before
        // the call. It is reset here because an earlier Next that did not close the dialog would
        // leave it true.
        nextSet = false;
        if (mayEdit())
            accept();
        else
            reject();
    });
    QObject::connect(ui->nextButton, &QPushButton::clicked, this, [this] {
        nextSet = true;
        accept();
    });
    // Connected after applyPrivileges has set the box from the stored setting, so that this
    // initial value is not written back as if the operator had chosen it.
    QObject::connect(ui->cbxUploadImmediately, &QCheckBox::toggled, this,
                     [this](bool checked) { dialogSettings.setValue(ImmediateUploadSettingsKey, checked); });
}

template <typename Form>
void AddUserDialogBase<Form>::loadUser()
{
    // Qt shows the special text while a date edit stands at its minimum, so the minimum and the
    // NoBirthDate value must be the same date for "Not set" to appear.
    ui->birthDate->setMinimumDate(NoBirthDate);
    ui->birthDate->setSpecialValueText(QCoreApplication::translate("AddUserDialog", "Not set"));
    ui->birthDate->setDate(NoBirthDate);
    const bool maySeePin = authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ViewUserPin),
                                                         db::AdminPrivilegeAccessLevel::ReadAccess);
    // Without the right to see PINs the edit hides what it holds, including a PIN generated for a
    // new user. The PIN of an existing user is not put into the edit at all in that case, see
    // below.
    ui->pinCodeEdit->setEchoMode(maySeePin ? QLineEdit::Normal : QLineEdit::Password);
    // A new user gets defaults only; the steps below, including the preselection of department and
    // access group, are for existing users.
    if (!editingExistingUser) {
        initNewUserDefaults();
        return;
    }
    ui->firstName->setText(editedUser->getFirstName());
    ui->lastName->setText(editedUser->getLastName());
    ui->displayName->setText(editedUser->getDisplayName());
    // The name generated from the loaded fields becomes the starting point for updateDisplayName,
    // so later edits are compared with this user's names and not with a half-filled state from
    // loading.
    lastGeneratedDisplayName = generatedName();
    // initPhoto has already run, and formChanged reads this flag, so whatever loading the photo
    // left in it is cleared.
    imageChanged = false;
    if (initialDepartment)
        ui->department->setCurrentIndex(ui->department->findData(initialDepartment->getId()));
    if (initialAccessGroup)
        ui->accessGroup->setCurrentIndex(ui->accessGroup->findData(initialAccessGroup->getId()));
    loadAdditionalFields();
    // The edit stays empty when the operator may not see the PIN, and applyUiToUser takes an empty
    // edit as "keep the stored PIN".
    if (maySeePin)
        ui->pinCodeEdit->setText(editedUser->getPin());
    loadValidity();
    ui->handicappedCheckbox->setChecked(editedUser->getIsHandicapped());
    ui->activateButton->setChecked(!editedUser->getIsActive());
    updateActivePresentation();
}

template <typename Form>
void AddUserDialogBase<Form>::loadAdditionalFields()
{
    const auto& user = editedUser;
    ui->jobTitle->setText(user->getJobTitle());
    ui->gender->setCurrentIndex(ui->gender->findData(db::toString(user->getGender())));
    ui->phone->setText(user->getPhone());
    // A user without a birth date keeps the edit at the minimum that loadUser set, which is shown
    // as "Not set".
    if (user->getBirthDay().isValid())
        ui->birthDate->setDate(user->getBirthDay());
    ui->email->setText(user->getEmail());
    ui->userId->setText(QString::number(user->getUserId()));
    ui->idCardNumber->setText(user->getIdentityCardNumber());
    ui->registrationNumber->setText(user->getEmployeeNumber());
    ui->feor->setText(user->getProfessionCategoryNumber());
    ui->qualifications->setText(user->getQualification());
    ui->locations->setText(user->getOffice());
    ui->room->setText(user->getRoom());
    ui->nationality->setText(user->getNationality());
    ui->taxNumberEdit->setText(user->getTaxNumber());
    ui->address->setText(user->getAddress());
    ui->LDAPLineEdit->setText(user->getLdapIdentifier());
    ui->externalIdEdit->setText(user->getExternalId());
    // A user without a language is looked up with an empty key instead of being passed through the
    // sanitizer, so having no language is not turned into a particular one here.
    const QString language =
        user->getLanguage().isEmpty() ? QString() : common::Localizer::sanitizeLanguageKey(user->getLanguage());
    ui->language->setCurrentIndex(ui->language->findData(language));
}

template <typename Form>
void AddUserDialogBase<Form>::loadValidity()
{
    ui->validityFrom->setDate(editedUser->getValidFrom().date());
    // A missing end date means unlimited validity. The end edit still gets a proposal, so a user
    // valid from 2024-03-01 without an end shows 2027-03-01, disabled, and that date is ready if
    // the operator clears the box.
    const bool undefined = editedUser->getValidTo().isNull();
    if (undefined)
        ui->validityTo->setDate(editedUser->getValidFrom().date().addYears(ValidityYears));
    else
        ui->validityTo->setDate(editedUser->getValidTo().date());
    // Set after the end date, because a change of state runs onUndefinedToggled. When the box
    // becomes checked here, the handler writes an empty end date, which is what the user already
    // has.
    ui->undefinedCheckbox->setChecked(undefined);
    // Does not look at the edit right; applyPrivileges runs later and disables the edit again for
    // operators who may only read.
    ui->validityTo->setEnabled(!undefined);
}

template <typename Form>
void AddUserDialogBase<Form>::initNewUserDefaults()
{
    // These defaults go into the widgets only and reach the user in applyUiToUser. They are set
    // before initUi records the form values, so closing an untouched new form asks nothing.
    ui->pinCodeEdit->setText(UserHelper::generatePIN(NewPinDigits));
    const QDate today = QDate::currentDate();
    ui->validityFrom->setDate(today);
    ui->validityTo->setDate(today.addYears(ValidityYears));
    ui->language->setCurrentIndex(
        ui->language->findData(common::Localizer::sanitizeLanguageKey(adminPreferenceCache->language())));
    // Only a text for the operator: applyAdditionalFields does not read this widget back.
    ui->userId->setText(QCoreApplication::translate("AddUserDialog", "(not available yet)"));
}

template <typename Form>
void AddUserDialogBase<Form>::onUndefinedToggled(bool checked)
{
    // The edit right is needed here as well, since the handler also runs for changes made by the
    // program and must not open the date to an operator who may only read.
    ui->validityTo->setEnabled(!checked && mayEdit());
    // The user is changed at once, not on saving. applyValidity later compares with this new value
    // and still picks up a date that was edited after the box was cleared.
    editedUser->setValidTo(checked ? QDateTime() : endOfDay(ui->validityTo->date()));
}

template <typename Form>
void AddUserDialogBase<Form>::addValidationRules()
{
    const auto validator = getValidator();
    // Captures the validator by reference, which is fine because the lambda is used only inside
    // this method. The rules themselves keep a pointer to the widget and read it when they are
    // checked.
    const auto regex = [&validator](QLineEdit* edit, const QRegExp& pattern, bool simplify, const QString& message,
                                    bool live) {
        validator->addValidationRule(std::make_shared<RegexValidationRule>(edit, pattern, simplify, message, live, 0));
    };
    using common::RegexValidation;
    const QString nameMessage =
        QCoreApplication::translate("AddUserDialog", "User must have a name between 2 and 50 characters.");
    regex(ui->email, RegexValidation::REGEX_EMAIL_OPTIONAL, true,
          QCoreApplication::translate("AddUserDialog", "Invalid email format."), true);
    regex(ui->phone, RegexValidation::REGEX_PHONENUMBER_OPTIONAL, true,
          QCoreApplication::translate("AddUserDialog", "Invalid phone number"), true);
    // Each name has two rules with the same message. The one that includes the minimum length is
    // not live, while the one for the maximum is, so a name of which just one letter has been
    // typed is not reported while typing continues.
    regex(ui->firstName, RegexValidation::REGEX_CUSTOM_2_50, true, nameMessage, false);
    regex(ui->firstName, RegexValidation::REGEX_CUSTOM_MAX_50, true, nameMessage, true);
    regex(ui->lastName, RegexValidation::REGEX_CUSTOM_2_50, true, nameMessage, false);
    regex(ui->lastName, RegexValidation::REGEX_CUSTOM_MAX_50, true, nameMessage, true);
    regex(ui->displayName, RegexValidation::REGEX_CUSTOM_3_50, true,
          QCoreApplication::translate("AddUserDialog", "User must have a displayname between 3 and 50 characters."),
          true);
    regex(ui->pinCodeEdit, RegexValidation::REGEX_CODE_4_8_OPTIONAL, false,
          QCoreApplication::translate("AddUserDialog", "PIN must contain 4-8 digits."), true);
    // The start must lie before the end, so a period from 2025-06-01 to 2025-06-01 is refused and
    // one to 2025-06-02 passes. With the undefined box checked the end edit holds a mere proposal
    // and is not compared.
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->validityTo,
        [this] { return ui->undefinedCheckbox->isChecked() || ui->validityFrom->date() < ui->validityTo->date(); },
        QCoreApplication::translate("AddUserDialog", "Validity is invalid."), true, 0));
    // Today is accepted and later dates are not. The value that stands for no birth date lies in
    // 1900 and therefore passes, so the date remains optional.
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->birthDate, [this] { return ui->birthDate->date() <= QDate::currentDate(); },
        QCoreApplication::translate("AddUserDialog", "Invalid birth date."), true, 0));
}

template <typename Form>
bool AddUserDialogBase<Form>::mayUpload() const
{
    // Asks for full access to the upload page, which is independent of mayEdit: an operator may be
    // allowed to change users without being allowed to upload them.
    return authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

template <typename Form>
void AddUserDialogBase<Form>::applyPrivileges()
{
    ui->cbxUploadImmediately->setVisible(mayUpload());
    // The box is set from the stored choice, or checked if there is none, even when it has just
    // been hidden. A hidden box can thus be checked, and isUploadImmediately has to test the right
    // itself.
    ui->cbxUploadImmediately->setChecked(dialogSettings.value(ImmediateUploadSettingsKey, true).toBool());
    if (!authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ViewUserPin),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        ui->pinCodeEdit->setPlaceholderText(QCoreApplication::translate("AddUserDialog", "PIN hidden"));
    // What follows turns the form into a read-only view. Widgets are only disabled in this method
    // and never enabled, so anything that enables an input has to run earlier or test mayEdit
    // itself.
    if (mayEdit())
        return;
    for (QWidget* input : editableInputs())
        input->setEnabled(false);
    ui->cbxUploadImmediately->setEnabled(false);
    ui->nextButton->hide();
    // Replaces the former standard buttons with a single OK. It still emits accepted, and the
    // handler in initButtons turns that into a reject for operators without edit rights.
    ui->buttonBox->setStandardButtons(QDialogButtonBox::Ok);
    ui->readOnlyLabel->setText(QCoreApplication::translate(
        "AddUserDialog", "You may view this user but not change it: your operator rights allow reading only."));
    ui->readOnlyLabel->show();
}

// Serves two purposes: applyPrivileges disables these widgets and formValues watches them for
// changes. An input added to the form but not to this list would stay usable in the read-only
// view, and changes to it would not be noticed on closing.
template <typename Form>
QList<QWidget*> AddUserDialogBase<Form>::editableInputs() const
{
    return {ui->accessGroup,    ui->birthDate,
            ui->department,     ui->email,
            ui->firstName,      ui->lastName,
            ui->displayName,    ui->gender,
            ui->jobTitle,       ui->phone,
            ui->pinCodeEdit,    ui->validityFrom,
            ui->validityTo,     ui->undefinedCheckbox,
            ui->activateButton, ui->statusLabel,
            ui->idCardNumber,   ui->registrationNumber,
            ui->feor,           ui->taxNumberEdit,
            ui->qualifications, ui->locations,
            ui->room,           ui->nationality,
            ui->address,        ui->language,
            ui->LDAPLineEdit,   ui->externalIdEdit,
            ui->photoLabel,     ui->handicappedCheckbox};
}

template <typename Form>
QVariantList AddUserDialogBase<Form>::formValues() const
{
    // The values are compared by position, so both calls must walk the same list in the same
    // order. Widgets of other kinds, such as the status label, add no value; a changed photo is
    // tracked by imageChanged instead.
    QVariantList values;
    for (QWidget* input : editableInputs()) {
        if (auto* edit = qobject_cast<QLineEdit*>(input))
            values << edit->text();
        else if (auto* date = qobject_cast<QDateEdit*>(input))
            values << date->date();
        else if (auto* combo = qobject_cast<QComboBox*>(input))
            values << combo->currentIndex();
        else if (auto* button = qobject_cast<QAbstractButton*>(input))
            values << button->isChecked();
    }
    return values;
}

// A number typed for a card counts: the operator has entered it.
template <typename Form>
bool AddUserDialogBase<Form>::formChanged()
{
    // The widget values alone are not enough: the photo, cards, fingerprints, a card marked for
    // recycling and a card number still being entered live outside editableInputs and are tested
    // one by one.
    return formValues() != loadedValues || imageChanged || currentCards != initialCards
        || currentFingerprints != initialFingerprints || cardToRecycle || hasPendingCardNumber();
}

template <typename Form>
bool AddUserDialogBase<Form>::rejecting()
{
    // The tests run from left to right, so the form is not read before it exists and the operator
    // is asked only if there is something to lose. Returning false keeps the dialog open;
    // otherwise the base class has the last word.
    if (formBuilt && mayEdit() && formChanged() && !DiscardChangesQuestion::confirm(this, windowTitle()))
        return false;
    return AbstractAddUserDialog::rejecting();
}

template <typename Form>
void AddUserDialogBase<Form>::addRevertButtons()
{
    // Called after loadUser, so the widgets already hold the loaded values when their revert
    // buttons are created.
    for (QComboBox* combo : {ui->accessGroup, ui->department, ui->gender, ui->language})
        new RevertButtonForComboBox(combo);
    for (QLineEdit* edit :
         {ui->email, ui->firstName, ui->lastName, ui->displayName, ui->jobTitle, ui->phone, ui->pinCodeEdit})
        new RevertButtonForLineEdit(edit, 0);
    for (QDateEdit* edit : {ui->validityFrom, ui->validityTo, ui->birthDate})
        new RevertButtonForDateEdit(edit);
}

// Opens with an animation and closes at once.
template <typename Form>
void AddUserDialogBase<Form>::toggleAdditionalInfo()
{
    QWidget* wrapper = ui->additionalInfoWrapper;
    wrapper->setVisible(!wrapper->isVisible());
    // The branch depends on this property and not on visibility, which the line above has just
    // toggled.
    const QString state = ui->additionalHeaderButton->property("state").toString();
    const auto animate = [wrapper](int from, int to) {
        auto* animation = new QPropertyAnimation(wrapper, "maximumHeight");
        animation->setDuration(AddUserAnimationMs);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setEasingCurve(QEasingCurve(QEasingCurve::BezierSpline));
        return animation;
    };
    if (state == QLatin1String("collapsed")) {
        uihelper::setStyleProperty({ui->additionalHeaderButton, ui->additionalWrapper}, "state",
                                   QStringLiteral("expanded"));
        // Makes the wrapper visible whatever the toggle above did, as an animation of a hidden
        // widget would not be seen.
        wrapper->show();
        // The animation has no parent; DeleteWhenStopped makes it free itself when it ends, and
        // the same holds for the closing one.
        animate(0, additionalInfoHeight)->start(QAbstractAnimation::DeleteWhenStopped);
    } else if (state == QLatin1String("expanded")) {
        uihelper::setStyleProperty({ui->additionalHeaderButton, ui->additionalWrapper}, "state",
                                   QStringLiteral("collapsed"));
        // Covers a form whose height was still 0 when initStyles measured it.
        if (additionalInfoHeight == 0)
            additionalInfoHeight = wrapper->height();
        auto* animation = animate(wrapper->height(), 0);
        // The wrapper is the receiver, so Qt drops the connection if the dialog is destroyed
        // before the animation ends.
        QObject::connect(animation, &QPropertyAnimation::finished, wrapper, &QWidget::hide);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

template <typename Form>
void AddUserDialogBase<Form>::enableNextButton()
{
    ui->nextButton->setEnabled(true);
}

template <typename Form>
void AddUserDialogBase<Form>::disableNextButton()
{
    ui->nextButton->setEnabled(false);
}

template <typename Form>
void AddUserDialogBase<Form>::setSaveButtonsEnabled(bool enabled)
{
    AbstractAddUserDialog::setSaveButtonsEnabled(enabled);
    // The base class may call this before the form is built, when nextButton does not point to a
    // widget yet. The edit right is included so that enabling the buttons again, for example after
    // a failed save, cannot enable Next for a reader.
    if (formBuilt)
        ui->nextButton->setEnabled(enabled && mayEdit());
}

template <typename Form>
void AddUserDialogBase<Form>::clearAccessGroupItems()
{
    // Until the box is refilled it has no current data, which reads as id 0, and applyAccessGroup
    // takes that as no group.
    ui->accessGroup->clear();
}

template <typename Form>
void AddUserDialogBase<Form>::clearDepartmentItems()
{
    ui->department->clear();
}

template <typename Form>
void AddUserDialogBase<Form>::clearGenderItems()
{
    ui->gender->clear();
}

template <typename Form>
void AddUserDialogBase<Form>::clearLanguageItems()
{
    ui->language->clear();
}

template <typename Form>
void AddUserDialogBase<Form>::addAccessGroupItem(const QString& text, const QVariant& data)
{
    // The data must be the id of the group: loadUser searches for it and applyAccessGroup converts
    // it back to a number. An item with an id below 1 stands for no group.
    ui->accessGroup->addItem(QIcon(), text, data);
}

template <typename Form>
void AddUserDialogBase<Form>::addDepartmentItem(const QString& text, const QVariant& data)
{
    // As with the access groups, the data is the department's id, and applyDepartment treats 0 or
    // a negative number as no department.
    ui->department->addItem(QIcon(), text, data);
}

template <typename Form>
void AddUserDialogBase<Form>::addGenderItem(const QString& text, const QVariant& data)
{
    // The data must be the text that db::toString gives for a gender, because loading searches for
    // that text and saving converts it back with stringToUserGender.
    ui->gender->addItem(QIcon(), text, data);
}

template <typename Form>
void AddUserDialogBase<Form>::addLanguageItem(const QString& text, const QVariant& data)
{
    // The data must be a key in the form sanitizeLanguageKey returns, since loading searches for
    // such a key; on saving it is stored in the user as it is.
    ui->language->addItem(QIcon(), text, data);
}

template <typename Form>
bool AddUserDialogBase<Form>::uploadImmediatelyChecked() const
{
    // Gives the bare state of the box, which can be checked while hidden; use isUploadImmediately
    // to learn whether an upload is to follow.
    return ui->cbxUploadImmediately->isChecked();
}

template <typename Form>
bool AddUserDialogBase<Form>::isUploadImmediately()
{
    return mayUpload() && uploadImmediatelyChecked();
}

template <typename Form>
QLabel* AddUserDialogBase<Form>::getValidationLabel()
{
    return ui->validationLabel;
}

template <typename Form>
void AddUserDialogBase<Form>::applyUiToUser()
{
    // Must come before anything else changes the names, as it needs the stored first and last name
    // to find them in the display name.
    applyNames();
    applyAdditionalFields();
    editedUser->setIsHandicapped(ui->handicappedCheckbox->isChecked());
    // Has to follow applyAdditionalFields, which marks a user not yet saved as active. A new user
    // disabled with the button would otherwise be saved as active.
    editedUser->setIsActive(!ui->activateButton->isChecked());
    applyValidity();
    const QString pin = ui->pinCodeEdit->text();
    // An empty edit keeps the stored PIN, which also protects the PIN of a user whose PIN the
    // operator may not see. An unchanged PIN is not set again.
    if (!pin.isEmpty() && pin != editedUser->getPin())
        editedUser->setPin(pin);
    applyAccessGroup();
    applyDepartment();
    applyCards();
}

template <typename Form>
void AddUserDialogBase<Form>::applyNames()
{
    // Has to be built before the setters below overwrite the stored names.
    const QString stored =
        NamingHelper::getUserNameInFormat(editedUser->getFirstName(), editedUser->getLastName(), nameFormat());
    const QString edited = generatedName();
    QString shown = ui->displayName->text();
    // Carries a changed name into a display name that still holds the old one: with "John Smith"
    // stored and "John Smyth" entered, "John Smith (IT)" becomes "John Smyth (IT)". The test for
    // empty is needed because each string contains the empty string, so the generated name would
    // be inserted in front of the text.
    if (!stored.isEmpty() && shown.contains(stored))
        shown.replace(shown.indexOf(stored), stored.size(), edited);
    editedUser->setFirstName(ui->firstName->text());
    editedUser->setLastName(ui->lastName->text());
    editedUser->setDisplayName(shown);
}

template <typename Form>
void AddUserDialogBase<Form>::applyAdditionalFields()
{
    auto& user = *editedUser;
    // Applies only to a user that has never been saved. The active flag set here is a starting
    // value, which applyUiToUser then replaces with the state of the button.
    if (!user.isPersistent()) {
        user.setIsActive(true);
        user.setIsGuest(false);
    }
    user.setJobTitle(ui->jobTitle->text());
    // With nothing selected there is no text to convert, so the user's gender is left alone.
    if (ui->gender->currentIndex() >= 0)
        user.setGender(db::stringToUserGender(ui->gender->currentData().toString()));
    user.setPhone(ui->phone->text());
    user.setIdentityCardNumber(ui->idCardNumber->text());
    user.setEmployeeNumber(ui->registrationNumber->text());
    user.setProfessionCategoryNumber(ui->feor->text());
    user.setQualification(ui->qualifications->text());
    user.setOffice(ui->locations->text());
    user.setRoom(ui->room->text());
    user.setTaxNumber(ui->taxNumberEdit->text());
    user.setLdapIdentifier(ui->LDAPLineEdit->text());
    user.setExternalId(ui->externalIdEdit->text());
    user.setNationality(ui->nationality->text());
    user.setLanguage(ui->language->currentData().toString());
    user.setAddress(ui->address->text());
    user.setEmail(ui->email->text());
    if (ui->birthDate->date() != NoBirthDate)
        user.setBirthDay(ui->birthDate->date());
}

// Compared by day: the edits show no time, and an unchanged day keeps the
// stored time.
template <typename Form>
void AddUserDialogBase<Form>::applyValidity()
{
    const QDateTime to = ui->undefinedCheckbox->isChecked() ? QDateTime() : endOfDay(ui->validityTo->date());
    const bool fromChanged = ui->validityFrom->date() != editedUser->getValidFrom().date();
    // The first part catches a change between limited and unlimited validity, the second another
    // end day. If both are unlimited, neither part holds and no dates are compared.
    const bool toChanged = to.isNull() != editedUser->getValidTo().isNull()
        || (!to.isNull() && to.date() != editedUser->getValidTo().date());
    // With both days unchanged nothing is written: an end stored as 2026-05-31 12:00 stays at
    // 12:00 and does not become 23:59:59, and the user does not count as changed for the sake of
    // the time alone.
    if (!fromChanged && !toChanged)
        return;
    if (fromChanged)
        editedUser->setValidFrom(QDateTime(ui->validityFrom->date(), QTime(0, 0)));
    editedUser->setValidTo(to);
}

template <typename Form>
void AddUserDialogBase<Form>::applyAccessGroup()
{
    const int id = ui->accessGroup->currentData().toInt();
    // A combo box without current data gives 0, so a missing choice and an item without a real id
    // both lead to a null group.
    const auto group = id >= 1 ? entityManager->getById<db::AccessGroup>(id, Current) : nullptr;
    // Compares pointers, not ids, which works as long as the initial group is the same object that
    // this entity manager returns. It also covers the case in which there was no group and none is
    // chosen.
    if (group == initialAccessGroup)
        return;
    if (group)
        editedUser->setOrReplaceAccessGroup(group, std::make_shared<db::AccessGroupUserRelation>());
    else
        editedUser->clearAccessGroup();
}

template <typename Form>
void AddUserDialogBase<Form>::applyDepartment()
{
    const int id = ui->department->currentData().toInt();
    const auto department = id > 0 ? entityManager->getById<db::Department>(id, Current) : nullptr;
    if (department) {
        // Replacing only on a real change avoids a new relation object for the department the user
        // already has.
        if (department != initialDepartment)
            editedUser->setOrReplaceDepartment(department, std::make_shared<db::DepartmentUserRelation>());
    } else if (editedUser->getDepartment()) {
        editedUser->clearDepartment();
    }
}

template <typename Form>
void AddUserDialogBase<Form>::applyCards()
{
    // Cards that were there at the start and have since been taken away are put back to their
    // initial state before the added ones are handled.
    for (const auto& card : qAsConst(initialCards)) {
        if (!currentCards.contains(card))
            CardHelper::resetCardState(card);
    }
    for (const auto& added : getAddedCards()) {
        // Prefers the object the entity manager already holds for this card, because
        // collectPersistData takes its changes from that manager. The added object itself is used
        // only if the manager has none.
        auto card = entityManager->getById<db::Card>(added->getId(), Current);
        if (!card)
            card = added;
        // The reset comes first so that it cannot undo the function and owner set below. Empty
        // dates give the card no validity limits of its own.
        CardHelper::resetCardState(card);
        card->setValidFrom(QDateTime());
        card->setValidTo(QDateTime());
        CardHelper::setCardFunction(entityManager, card, db::CardTypeFunction::UserCard);
        card->setOrReplaceUser(editedUser, std::make_shared<db::CardUserRelation>());
    }
}

template <typename Form>
AbstractAddUserDialog::UserPersistData AddUserDialogBase<Form>::collectPersistData()
{
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::User>(changes);
    entityManager->addEntityChangesToDataSet<db::Card>(changes);
    entityManager->addEntityChangesToDataSet<db::CardType>(changes);
    entityManager->addEntityChangesToDataSet<db::FingerprintTemplate>(changes);
    entityManager->addRelationChangesToDataSet<db::DepartmentUserRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::AccessGroupUserRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::CardCardTypeRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::CardUserRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::FingerprintUserRelation>(changes);

    // A card taken out and given back while the dialog was open stays.
    common::DataSet::RelationSet kept;
    const auto deleted =
        changes->getTaggedRelations().value(common::DataSet::deletedTag + db::CardUserRelation::typeName);
    // With user 7 and card 12, a deleted relation (7, 12) is dropped from the set if card 12 is in
    // the list again, so the relation stays stored. A deleted relation (9, 12) means the card came
    // from user 9; it is not kept, and that user loses the card as intended.
    for (const auto& record : deleted) {
        const bool current = std::any_of(currentCards.cbegin(), currentCards.cend(),
                                         [&record](const auto& card) { return card->getId() == record.secondId; });
        if (current && record.firstId == editedUser->getId())
            kept.insert(record);
    }
    changes->removeRelations(kept);

    // If only cards or relations changed, the set holds no user, so the edited one is added to be
    // part of what is saved.
    if (changes->getEntitiesOfType<db::User>().isEmpty())
        changes->addEntities(common::DataSet::EntitySet{editedUser});
    // This dialog never deletes a card.
    changes->removeEntities(changes->getTaggedEntities().value(common::DataSet::deletedTag + db::Card::typeName));
    const bool upload = isUploadImmediately();
    // Without upload rights the box is hidden and its state is no choice by the operator, so the
    // stored setting is left as it is.
    if (mayUpload())
        dialogSettings.setValue(ImmediateUploadSettingsKey, uploadImmediatelyChecked());
    return {changes, upload};
}

// Transparent parts become white: JPEG has no alpha.
template <typename Form>
std::optional<QByteArray> AddUserDialogBase<Form>::photoData()
{
    const std::optional<QImage> image = getImage();
    // The caller can tell two cases apart: no value when getImage has none, and an empty array
    // when there is an image object but it is null.
    if (!image)
        return std::nullopt;
    if (image->isNull())
        return QByteArray();
    QImage flat(image->size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, *image);
    // Painting has to end before the image is saved, as the painter would still be active on it.
    // The quality of -1 below selects Qt's default.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    flat.save(&buffer, "JPEG", -1);
    return bytes;
}

// The member functions are defined in this source file and not in the header, so they exist only
// for form classes instantiated here. Another form needs its own line, and it must offer the
// widget names used above.
template class AddUserDialogBase<Ui::AddUserDialogVexa>;

} // namespace sarvik::client
