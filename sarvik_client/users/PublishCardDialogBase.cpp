/*
 * Fills the publish card form from a user, reacts to edits and writes the fields back into the
 * user, for new, edited and chosen visitors and for temporary cards. initUi builds the widgets
 * first, then wires them, fills them through refreshForm and applies the defaults for a new
 * visitor. The dialog logic in the base class reaches the widgets through the small accessors at
 * the end. User, card rows, guest type and models are shared with that base, so the order of the
 * initUi steps matters, as does blocking signals while fields are filled.
 */
#include "users/PublishCardDialogBase.h"

#include "ui_PublishCardDialog.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/NamingHelper.h"
#include "helpers/UserHelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"
#include "widgets/CardSelectorWidget.h"
#include "widgets/CurrentCardRow.h"
#include "widgets/GuestTypeSelectorComboBox.h"
#include "widgets/ImageLabel.h"
#include "widgets/InfoButton.h"
#include "widgets/PlaceholderTutorial.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"
#include "sarvik/widgets/CompleterComboBox.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace sarvik::client {

namespace {

// Length of the PIN generated for a new visitor; four digits is also the shortest length that the
// PIN validation message names.
constexpr int NewPinDigits = 4;
constexpr int ImageFontSize = 18;
// Compared literally with the display name in refreshForm; a user with this name gets no personal
// data or photo area.
const QString AnonymousVisitorName = QStringLiteral("([Anonymous Visitor])");
// Card number that marks the placeholder row. onQrCodeToggled recognises the placeholder by it, so
// creation and removal must use the same constant.
const QString QrNumber = QStringLiteral("QR");

// Looks the privilege up by its page key at run time. The key is a plain string, so a misspelt one
// is not caught by the compiler.
bool granted(const std::shared_ptr<core::IAuthContext>& auth, const char* page, db::AdminPrivilegeAccessLevel level)
{
    return auth->requirePrivilege(common::Privilege::fromKey(QLatin1String(page)), level);
}

} // namespace

// Only allocates the form object; its widget pointers are not set until initUi calls setupUi.
// Nothing that runs before that may go through ui, which is what formBuilt is there to tell.
template <typename Form>
PublishCardDialogBase<Form>::PublishCardDialogBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                   std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                   std::shared_ptr<common::IMonitorAPIService> monitorService,
                                                   std::shared_ptr<common::IUsersAPIService> usersService,
                                                   std::shared_ptr<common::IUploadFileService> uploadFileService,
                                                   std::shared_ptr<common::IUploadAPIService> uploadService,
                                                   std::shared_ptr<common::IGetCardService> getCardService,
                                                   std::shared_ptr<common::ISerialPortService> serialPortService,
                                                   PublishContext context, const QMap<QString, QVariant>& args)
    : AbstractPublishCardDialog(std::move(bundle), std::move(taskService), std::move(monitorService),
                                std::move(usersService), std::move(uploadFileService), std::move(uploadService),
                                std::move(getCardService), std::move(serialPortService), context, args),
      ui(new Form), licensePlatePattern(QStringLiteral("^\\w{3,}$"), Qt::CaseSensitive, QRegExp::RegExp)
{
}

template <typename Form>
PublishCardDialogBase<Form>::~PublishCardDialogBase()
{
    // Frees only the struct of widget pointers. The widgets themselves are children of the dialog
    // and are destroyed with it.
    delete ui;
}

// The steps build on each other: the type items and card selector must exist before refreshForm
// fills them, and initDefaults must run before initEmailAndQrCode, which looks at the user's card
// rows to decide on a placeholder.
template <typename Form>
void PublishCardDialogBase<Form>::initUi()
{
    ui->setupUi(this);
    // Set directly after setupUi, because refreshForm, getValidationLabel and imageLabel treat the
    // widgets as absent until then.
    formBuilt = true;
    ui->validationLabel->clear();
    initStyles();
    initSaveAndContinue();
    initGuestTypes();
    initImage();
    initNameFields();
    initSelection();
    initCardSelector();
    addValidationRules();
    initPermissions();
    // The model has to be attached before refreshForm, which selects the escort by row number;
    // without rows that selection would have no effect.
    if (isVisitorContext())
        ui->escortSelector->setCompleterModel(escortModel, Qt::UserRole + 1);
    ui->legacyGuestLabel->hide();
    // For a new visitor the user is created only afterwards in initDefaults, which therefore sets
    // the type item and card rows itself.
    refreshForm();
    initDefaults();
    initEmailAndQrCode();
}

template <typename Form>
void PublishCardDialogBase<Form>::initStyles()
{
    // The values are dynamic properties for style sheet selectors, with h1 for section headings
    // and h3 for field labels.
    uihelper::setStyleProperty({ui->mainHeader, ui->personalDataHeader, ui->assignedCardsHeader}, "dialog-header",
                               QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->visitorselectionHeader, ui->firstNameHeader, ui->lastNameHeader,
                                ui->displayNameHeader, ui->companyHeader, ui->departmentHeader, ui->phoneHeader,
                                ui->JobTitleHeader, ui->emailHeader, ui->accessGroupHeader, ui->idCardHeader,
                                ui->userIdHeader, ui->pinHeader, ui->licensePlateHeader, ui->addressHeader,
                                ui->typeHeader, ui->typeComboBox, ui->remainingEntryLabel, ui->escortLabel},
                               "dialog-header", QStringLiteral("h3"));
    // The button box returns null if the form defines no Save button, so the highlight is applied
    // only when there is one.
    if (QPushButton* save = ui->buttonBox->button(QDialogButtonBox::Save))
        uihelper::setStyleProperty(save, "highlight", QStringLiteral("default"), true);
}

template <typename Form>
void PublishCardDialogBase<Form>::initSaveAndContinue()
{
    // Continuing with another person makes sense only where visitors are entered or picked;
    // editing a visitor and temporary cards keep the plain Save.
    if (publishContext != PublishContext::NewVisitor && publishContext != PublishContext::ChooseVisitor)
        return;
    // A button with ActionRole does not close the dialog by itself, so the click handler has to
    // call accept.
    QPushButton* next = ui->buttonBox->addButton(QCoreApplication::translate("PublishCardDialog", "Save and continue"),
                                                 QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("saveAndContinueButton"));
    QObject::connect(next, &QPushButton::clicked, this, [this] {
        // Must be set before accept, since the flag is the only thing that tells this save from a
        // plain one.
        saveAndContinue = true;
        accept();
    });
}

template <typename Form>
void PublishCardDialogBase<Form>::initGuestTypes()
{
    // Current ones only: a deleted guest type is historic and ended.
    for (const auto& guestType : entityManager->template getAll<db::GuestType>(Current)) {
        GuestTypeSelectorComboBox::appendGuestTypeItems(*ui->typeComboBox, guestType);
    }
    // Lets the operator type a company that is not in the list; saveCompany then creates the
    // entity.
    ui->companyEdit->setAllowNewEnries(true);
    // Stays hidden until fillGuestType finds an edited visitor with a ticket rule.
    ui->remainingEntryWrapper->hide();
    // Connected after the items were appended: adding the first item to an empty combo box moves
    // its index from -1 to 0, which would otherwise be reported as a choice by the operator.
    QObject::connect(ui->typeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                     [this] { onGuestTypeIndexChanged(); });
    QObject::connect(ui->resetEntryCountButton, &QPushButton::clicked, this,
                     &AbstractPublishCardDialog::onResetEntriesClicked);
}

template <typename Form>
void PublishCardDialogBase<Form>::initImage()
{
    ui->imageLabel->setFontSize(ImageFontSize);
    const bool visitorForm =
        publishContext == PublishContext::NewVisitor || publishContext == PublishContext::EditVisitor;
    // The picture reacts to clicks only for visitors whose data can be edited here, and only if
    // the operator may publish. For chosen visitors and temporary cards it is display only.
    if (visitorForm && mayPublish()) {
        ui->imageLabel->setShowText(true);
        ui->imageLabel->setShowTextAlways(true);
        QObject::connect(ui->imageLabel, &ImageLabel::clicked, this, &AbstractPublishCardDialog::refreshUserImage);
    }
    ui->handicappedIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/users/handicapped.png")));
}

template <typename Form>
void PublishCardDialogBase<Form>::initNameFields()
{
    // A preference of the operator puts the last name first. With it set, the first name goes to
    // column 1 and the last name to column 0; the header in row 0 and the edit in row 1 move
    // together.
    const bool swapped = adminPreferenceCache->getNameSwapped();
    auto* grid = qobject_cast<QGridLayout*>(ui->personalDataWrapper->layout());
    // If the form's layout is not a grid the fields keep their place, but the tab order below is
    // still changed.
    if (grid) {
        grid->addWidget(ui->firstNameHeader, 0, swapped ? 1 : 0);
        grid->addWidget(ui->firstNameEdit, 1, swapped ? 1 : 0);
        grid->addWidget(ui->lastNameHeader, 0, swapped ? 0 : 1);
        grid->addWidget(ui->lastNameEdit, 1, swapped ? 0 : 1);
    }
    QWidget* leftEdit = swapped ? ui->lastNameEdit : ui->firstNameEdit;
    QWidget* rightEdit = swapped ? ui->firstNameEdit : ui->lastNameEdit;
    // The tab order has to follow the visible order, so it is chained left, right, display name
    // from the same swap flag.
    QWidget::setTabOrder(leftEdit, rightEdit);
    QWidget::setTabOrder(rightEdit, ui->displayNameEdit);
    // These fire for programmatic changes as well as typing, which is why fillPersonalData blocks
    // both edits while it loads a user.
    QObject::connect(ui->firstNameEdit, &QLineEdit::textChanged, this, [this] { onNameChanged(); });
    QObject::connect(ui->lastNameEdit, &QLineEdit::textChanged, this, [this] { onNameChanged(); });
}

template <typename Form>
QString PublishCardDialogBase<Form>::nameFormat() const
{
    // Read from the settings cache on each call, so onNameChanged, refreshForm and
    // saveFormIntoUser build names with the format that applies at that moment.
    return settingsCache->getValue(db::SettingsDataKey::NameDisplayFormat).toString();
}

// Keeps the display name in step with the first and last name. The decision is left to
// followGeneratedName, which gets the name shown, the newly generated one and the last generated
// one, and so can tell an untouched name from one typed by hand.
template <typename Form>
void PublishCardDialogBase<Form>::onNameChanged()
{
    const QString generated =
        NamingHelper::getUserNameInFormat(ui->firstNameEdit->text(), ui->lastNameEdit->text(), nameFormat());
    const QString shown = ui->displayNameEdit->text();
    const QString next = NamingHelper::followGeneratedName(shown, generated, lastGeneratedDisplayName);
    // Setting the text only on a difference avoids moving the cursor and needless change handling
    // in the display name field.
    if (next != shown)
        ui->displayNameEdit->setText(next);
}

template <typename Form>
void PublishCardDialogBase<Form>::initSelection()
{
    const bool temporary = publishContext == PublishContext::TemporaryCard;
    ui->selectionLayout->setVisible(temporary || publishContext == PublishContext::ChooseVisitor);
    ui->visitorselectionHeader->setText(temporary
                                            ? QCoreApplication::translate("PublishCardDialog", "User selection")
                                            : QCoreApplication::translate("PublishCardDialog", "Visitor selection"));
    ui->selectorInfoWrapper->layout()->addWidget(new InfoButton(
        temporary ? QCoreApplication::translate(
            "PublishCardDialogBase",
            "Select the user whom you want to add a temporary card.\nThe form fills automatically "
            "with the person's data.")
                  : QCoreApplication::translate(
                      "PublishCardDialogBase",
                      "Select a registered guest.\nThe form fills automatically with the person's data."),
        false));
    ui->uploadInfoWrapper->layout()->addWidget(new InfoButton(
        QCoreApplication::translate("PublishCardDialogBase",
                                    "If this is checked, the changes will automatically upload on save."),
        false));
    ui->uploadInfoWrapper->setVisible(granted(authContext, "IUploadPage", db::AdminPrivilegeAccessLevel::FullAccess));
    // userModel and companyModel carry their values under Qt::UserRole + 1; selectUser and
    // selectedUserId read the user id with the same role, so the three must change together.
    ui->userSelector->setCompleterModel(userModel, Qt::UserRole + 1);
    ui->companyEdit->setCompleterModel(companyModel, Qt::UserRole + 1);
    // A new visitor has no existing user to pick, so the selector is left unconnected and no
    // selection is processed.
    if (publishContext == PublishContext::NewVisitor)
        return;
    // "selectedUserId" wins over "userId". If neither argument is given, the empty variant
    // converts to 0, which counts as no preselection below.
    const int preselected =
        pageArgs.value(QStringLiteral("selectedUserId"), pageArgs.value(QStringLiteral("userId"))).toInt();
    if (preselected < 1) {
        // With users available but none preselected, both index and text are emptied so that the
        // first user is not taken as chosen.
        if (userModel->rowCount() > 0) {
            ui->userSelector->setCurrentIndex(-1);
            ui->userSelector->setEditText(QString());
        } else if (temporary) {
            ModalMessageBox::exec(
                {QMessageBox::Warning, this, QCoreApplication::translate("PublishCardDialog", "No users"),
                 QCoreApplication::translate("PublishCardDialog",
                                             "There are no users. Temporary cards are only available for existing "
                                             "normal users."),
                 QMessageBox::Ok, QMessageBox::NoButton});
            // Closing is put off until control is back in the event loop, because initUi still has
            // steps to run that use the dialog.
            QTimer::singleShot(0, this, [this] { reject(); });
        }
    } else {
        selectUser(preselected);
    }
    // Connected after the preselection and followed by one direct call, so the initial choice is
    // processed exactly once, even when nothing is selected.
    QObject::connect(ui->userSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                     &AbstractPublishCardDialog::onSelectedUserChanged);
    onSelectedUserChanged();
}

// Finds the row by user id and selects it without emitting a change, so the caller has to process
// the selection itself. An id that is not in the model leaves the current selection as it was.
template <typename Form>
void PublishCardDialogBase<Form>::selectUser(int id)
{
    for (int row = 0; row < userModel->rowCount(); ++row) {
        if (userModel->index(row, 0).data(Qt::UserRole + 1).toInt() == id) {
            const QSignalBlocker blocker(ui->userSelector);
            ui->userSelector->setCurrentIndex(row);
            return;
        }
    }
}

template <typename Form>
void PublishCardDialogBase<Form>::initCardSelector()
{
    // Works on both entity managers of the dialog, the live one and the snapshot. The selection
    // reaches the dialog only through the signals connected below.
    cardSelector = new CardSelectorWidget(cardSelectorServices, entityManager, snapshotEntityManager, this,
                                          ui->cardSelectorWrapper, true, false, true);
    cardSelectorPlaceholder =
        new PlaceholderTutorial(QCoreApplication::translate("PublishCardDialog", "Select a user to publish cards"),
                                QString(), ui->cardSelectorWrapper);
    if (!mayPublish())
        cardSelector->setEnabled(false);
    QObject::connect(cardSelector, &CardSelectorWidget::onCardSelected, this,
                     &AbstractPublishCardDialog::onCardSelected);
    QObject::connect(cardSelector, &CardSelectorWidget::onCardSelectedWithRelations, this,
                     &AbstractPublishCardDialog::onCardSelectedWithRelations);
    QObject::connect(cardSelector, &CardSelectorWidget::onCardDeselected, this,
                     &AbstractPublishCardDialog::onCardDeselected);
    QObject::connect(cardSelector, &CardSelectorWidget::onError, this, &AbstractPublishCardDialog::onCardError);
    // Stores each change at once, not on save, so the choice is kept even if the dialog is
    // cancelled. Without a stored value the box starts checked.
    QObject::connect(ui->uploadImmediatelyCheckBox, &QCheckBox::toggled, this,
                     [this](bool checked) { settings.setValue(ImmediateUploadSettingsKey, checked); });
    ui->uploadImmediatelyCheckBox->setChecked(settings.value(ImmediateUploadSettingsKey, true).toBool());
    ui->cardSelectorWrapper->layout()->addWidget(cardSelector);
    // Selector and placeholder share one layout. For temporary cards, fillCards and initDefaults
    // show one of them and hide the other; in other contexts the placeholder stays hidden.
    ui->cardSelectorWrapper->layout()->addWidget(cardSelectorPlaceholder);
    cardSelectorPlaceholder->hide();
}

template <typename Form>
void PublishCardDialogBase<Form>::initPermissions()
{
    // Hiding the box does not clear it: uploadImmediately still returns its checked state, so its
    // value must not be read as proof of the upload privilege.
    ui->uploadImmediatelyCheckBox->setVisible(
        granted(authContext, "IUploadPage", db::AdminPrivilegeAccessLevel::FullAccess));
    ui->uploadImmediatelyCheckBox->setChecked(settings.value(ImmediateUploadSettingsKey, true).toBool());
    // Without the right to publish the dialog becomes a viewer: the inputs are disabled one by one
    // and just the cancel button remains. An input added to the form has to be added to this list
    // too.
    if (mayPublish())
        return;
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->accessGroupEdit,     ui->addressEdit,         ui->cardSelectorWrapper,
             ui->companyEdit,         ui->currentCardsWrapper, ui->departmentEdit,
             ui->displayNameEdit,     ui->emailEdit,           ui->firstNameEdit,
             ui->handicappedCheckBox, ui->idCardEdit,          ui->imageContainer,
             ui->lastNameEdit,        ui->phoneEdit,           ui->pinEdit,
             ui->licensePlateEdit,    ui->typeComboBox,        ui->uploadImmediatelyCheckBox,
             ui->userIdEdit,          ui->userSelector,        ui->resetEntryCountButton,
             ui->escortSelector})
        widget->setEnabled(false);
    showOnlyCancelButton();
}

// Creates the user for a new visitor, then sets the activation box and, for temporary cards, the
// selector's visibility in the contexts that need them.
template <typename Form>
void PublishCardDialogBase<Form>::initDefaults()
{
    if (publishContext == PublishContext::NewVisitor) {
        // The user is created through the entity manager as an inactive guest. It must exist
        // before selectTypeItem below, since onGuestTypeIndexChanged ignores changes while there
        // is no user.
        user = std::static_pointer_cast<db::User>(entityManager->create(db::EntityType::User));
        user->setIsGuest(true);
        user->setIsActive(false);
        auto guestType =
            entityManager->template getById<db::GuestType>(pageArgs.value(guestTypeParam).toInt(), Current);
        // A missing argument gives id 0. If that, or a type that is no longer current, finds
        // nothing, the built-in guest type is used.
        if (!guestType) {
            guestType = std::dynamic_pointer_cast<db::GuestType>(entityManager->getOne(
                db::EntityType::GuestType, common::Predicate(common::Predicate::Equal, db::GuestType::IsBuiltIn, true),
                Current));
        }
        if (guestType) {
            user->setGuestType(guestType, std::make_shared<db::GuestTypeUsersRelation>());
            const auto rule = GuestTypeSelectorComboBox::firstTicketRule(guestType);
            // A fresh relation starts with the full allowance: a rule with an entry limit of 10
            // gives 10 remaining entries. The empty date means that no entry has taken place.
            if (rule) {
                auto relation = std::make_shared<db::TicketRuleUsersRelation>();
                relation->setRemainingEntryCount(rule->getEntryLimit());
                relation->setLastEntry(QDateTime());
                user->setTicketRule(rule, relation);
            }
            selectTypeItem(guestType, rule);
        } else {
            if (entityManager->template getAll<db::GuestType>().isEmpty())
                onError(QCoreApplication::translate("PublishCardDialogBase", "No guest types defined"));
            ui->typeComboBox->setCurrentIndex(0);
        }
        // Written to the user only, not to the PIN field; saveFormIntoUser keeps it as long as
        // that field is empty.
        user->setPin(UserHelper::generatePIN(NewPinDigits));
        // Records the type the visitor starts with, as refreshForm does for an existing user.
        loadedGuestType = user->getGuestType();
        refreshCardRows();
    }
    // Applies in every context. A built-in guest type locks the activation box; otherwise, also
    // with no guest type, the box starts checked. The initUiFinished handler in initEmailAndQrCode
    // later replaces this with the user's own state.
    const auto guestType = getCurrentGuestType();
    if (guestType && guestType->getIsBuiltIn())
        ui->activateUserCheckBox->setEnabled(false);
    else
        ui->activateUserCheckBox->setChecked(true);
    if (publishContext == PublishContext::TemporaryCard) {
        const bool chosen = user != nullptr;
        cardSelector->setVisible(chosen);
        cardSelectorPlaceholder->setVisible(!chosen);
    }
}

template <typename Form>
void PublishCardDialogBase<Form>::initEmailAndQrCode()
{
    auto* qrInfo = new InfoButton(
        QCoreApplication::translate(
            "PublishCardDialogBase",
            "The QR code is use for enter doors with appropriate readers. The QR code is sent via the welcome "
            "email.\nIf a card already added then the QR code will be generated from that card.\nIf no card is "
            "added then a random card will be generated until then a placeholder card appears where the "
            "validity can be set."),
        false);
    ui->qrCodeInfoWrapper->layout()->addWidget(qrInfo);
    // The box is hidden but still in use: its state is restored below and read through
    // generateQrCode.
    ui->qrCodeCheckBox->hide();
    qrInfo->hide();
    if (publishContext == PublishContext::NewVisitor) {
        // Both choices are remembered between dialogs and restored only for new visitors; without
        // stored values they are off.
        ui->sendEmailCheckBox->setChecked(settings.value(SendEmailSettingsKey, false).toBool());
        ui->qrCodeCheckBox->setChecked(settings.value(SendQRCodeSettingsKey, false).toBool());
        // The toggle handler is not connected yet, so restoring a checked box would not add the
        // placeholder. It is therefore created here, under the same condition as in
        // onQrCodeToggled: no card row present.
        if (ui->qrCodeCheckBox->isChecked() && cardRows.isEmpty()) {
            qrPlaceholderCard = std::static_pointer_cast<db::Card>(entityManager->create(db::EntityType::Card));
            qrPlaceholderCard->setNumber(QrNumber);
            onCardSelected(qrPlaceholderCard);
        }
    }
    ui->qrCodeCheckBox->setEnabled(ui->sendEmailCheckBox->isChecked());
    // The QR code travels with the welcome email, so switching the email off also unchecks the QR
    // box. That in turn runs onQrCodeToggled, which takes the placeholder row away.
    QObject::connect(ui->sendEmailCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        if (!checked)
            ui->qrCodeCheckBox->setChecked(false);
        ui->qrCodeCheckBox->setEnabled(checked);
    });
    QObject::connect(ui->qrCodeCheckBox, &QCheckBox::toggled, this, [this](bool checked) { onQrCodeToggled(checked); });
    // Brings the box in line with the user once setup is complete. A visitor who is stored as
    // inactive shows an unchecked box, whatever default initDefaults chose.
    QObject::connect(this, &AbstractPublishCardDialog::initUiFinished, this, [this] {
        if (user)
            ui->activateUserCheckBox->setChecked(user->getIsActive());
    });
    // Connected after the defaults were set, so those do not alter the user; from here on each
    // toggle, including one made by setActivateUser, writes to the user directly.
    QObject::connect(ui->activateUserCheckBox, &QCheckBox::toggled, this, [this](bool checked) {
        if (user)
            user->setIsActive(checked);
    });
}

// Keeps at most one placeholder card standing in for the QR code, and only while there is no other
// card.
template <typename Form>
void PublishCardDialogBase<Form>::onQrCodeToggled(bool checked)
{
    if (checked) {
        // Built-in guest types are left out because their activation box is locked for the
        // operator.
        if (currentGuestType && !currentGuestType->getIsBuiltIn())
            ui->activateUserCheckBox->setChecked(true);
        // A card that is already listed can supply the code, so no placeholder is added beside it.
        if (!cardRows.isEmpty())
            return;
        qrPlaceholderCard = std::static_pointer_cast<db::Card>(entityManager->create(db::EntityType::Card));
        qrPlaceholderCard->setNumber(QrNumber);
        onCardSelected(qrPlaceholderCard);
        return;
    }
    // The size is tested first because first() must not be called on an empty list. Only a lone
    // row numbered "QR" is removed; with one real card, or with two rows, unchecking changes
    // nothing in the list.
    if (cardRows.size() == 1 && cardRows.first()->getCard()->getNumber() == QrNumber && qrPlaceholderCard) {
        onCardDeselected(qrPlaceholderCard);
        qrPlaceholderCard.reset();
    }
}

// An item stands for a guest type together with one ticket rule, so both are encoded into the
// search value; a null rule finds the item without one. If there is no match, the first item is
// selected. The change signal fires unless the caller blocks it, as fillGuestType does.
template <typename Form>
void PublishCardDialogBase<Form>::selectTypeItem(const std::shared_ptr<db::GuestType>& guestType,
                                                 const std::shared_ptr<db::TicketRule>& rule)
{
    const int found = ui->typeComboBox->findData(makeTypeComboBoxData(guestType, rule), Qt::UserRole,
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->typeComboBox->setCurrentIndex(found >= 0 ? found : 0);
}

// Runs the base handling for a new type and then adjusts the activation box to it.
template <typename Form>
void PublishCardDialogBase<Form>::onGuestTypeIndexChanged()
{
    if (!user)
        return;
    // Decoded before the base handler runs and compared with currentGuestType afterwards. If the
    // two differ, the chosen type did not become the current one, and the activation box must stay
    // as it is.
    const auto guestType = decodeTypeComboBoxData(guestTypeData().toString()).first;
    onGuestTypeChanged();
    if (!guestType || currentGuestType != guestType)
        return;
    const bool builtIn = guestType->getIsBuiltIn();
    // Built-in types end up locked and unchecked, others open and checked; the setChecked call
    // also updates the user through the toggle handler.
    ui->activateUserCheckBox->setEnabled(!builtIn);
    ui->activateUserCheckBox->setChecked(!builtIn);
}

// Filling the form

template <typename Form>
bool PublishCardDialogBase<Form>::mayViewPin() const
{
    // Requires full access to the special privilege. Without it the PIN is never put into the
    // field, not even masked.
    return authContext->requirePrivilege(common::Privilege::to(common::SpecialPrivilege::ViewUserPin),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

// Brings the whole form in line with the current context and user, and can be run again when the
// user changes. Visibility comes first, then enabling, then content; later steps hide widgets that
// earlier ones have shown, so the order must stay.
template <typename Form>
void PublishCardDialogBase<Form>::refreshForm()
{
    if (!formBuilt)
        return;
    // Shows the placeholder picture first, so that the photo of the previous user is not left
    // standing while a new one loads.
    setImage(QImage());
    const bool temporary = publishContext == PublishContext::TemporaryCard;
    const bool visitorForm =
        publishContext == PublishContext::NewVisitor || publishContext == PublishContext::EditVisitor;
    // Temporary cards are for normal users, so department, job, access group and user id are
    // shown; visitor fields such as company, PIN and type take their place in the other contexts.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui->departmentEdit, ui->departmentHeader, ui->jobTitleEdit, ui->JobTitleHeader,
                                         ui->accessGroupEdit, ui->accessGroupHeader, ui->userIdEdit, ui->userIdHeader})
        widget->setVisible(temporary);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->companyEdit, ui->companyHeader, ui->phoneEdit, ui->phoneHeader, ui->emailEdit, ui->emailHeader,
             ui->idCardEdit, ui->idCardHeader, ui->pinWrapper, ui->typeHeader, ui->typeComboBox, ui->addressHeader,
             ui->addressEdit, ui->escortLabel, ui->licensePlateWrapper})
        widget->setVisible(!temporary);
    ui->escortSelector->setVisible(!temporary && escortSelectionEnabled());
    ui->selectionLayout->setVisible(temporary || publishContext == PublishContext::ChooseVisitor);
    // Personal data can be changed only when creating or editing a visitor. For a chosen visitor
    // or a temporary card the same fields are filled but stay disabled.
    const bool editable = visitorForm && mayPublish();
    ui->personalDataWrapper->setEnabled(editable);
    ui->imageWrapper->setEnabled(editable);
    ui->escortSelector->setEnabled(editable);
    // Must follow the visibility loop above, which shows the escort label again. Without read
    // access to users, neither label nor selector may appear.
    if (!authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess)) {
        ui->escortLabel->hide();
        ui->escortSelector->hide();
    }
    // setImage has just raised imageIsPlaceholder; it is lowered again here and raised once more
    // below for a user without a photo.
    imageChanged = false;
    imageIsPlaceholder = false;
    // Clearing each field keeps the data of the previously selected user from remaining after the
    // selection is emptied.
    if (!user) {
        for (QLineEdit* edit : {ui->firstNameEdit, ui->lastNameEdit, ui->displayNameEdit, ui->departmentEdit,
                                ui->phoneEdit, ui->jobTitleEdit, ui->emailEdit, ui->accessGroupEdit, ui->idCardEdit,
                                ui->userIdEdit, ui->pinEdit, ui->licensePlateEdit, ui->addressEdit})
            edit->clear();
        ui->companyEdit->setEditText(QString());
        ui->companyEdit->setCurrentIndex(-1);
        ui->handicappedCheckBox->setChecked(false);
        return;
    }
    // An anonymous visitor has no personal data to show; the function ends here, before any field
    // or card row is filled.
    if (user->getDisplayName() == AnonymousVisitorName) {
        ui->personalDataWrapper->hide();
        ui->imageWrapper->hide();
        return;
    }
    // Undoes the hiding above in case the user shown before was the anonymous one.
    ui->personalDataWrapper->show();
    ui->imageWrapper->show();
    // Both members start out equal. The loaded type is kept beside the current one, which
    // fillGuestType reads next, so it has to be set before that call.
    currentGuestType = loadedGuestType = user->getGuestType();
    fillPersonalData();
    fillGuestType();
    if (!mayViewPin())
        ui->pinEdit->setPlaceholderText(QCoreApplication::translate("PublishCardDialog", "PIN hidden"));
    // Taken after the name fields are filled, so that the next edit is compared with the name that
    // belongs to this user and not to the previous one.
    lastGeneratedDisplayName =
        NamingHelper::getUserNameInFormat(ui->firstNameEdit->text(), ui->lastNameEdit->text(), nameFormat());
    const QUuid photo(user->getPhotoUrl());
    if (!user->getPhotoUrl().isEmpty()) {
        ui->imageLabel->setEnabled(false);
        loadImage(photo);
    } else {
        setImage(QImage());
    }
    if (isVisitorContext() && user->getIsGuest()) {
        const auto escort = user->getEscortingUser();
        // Stays at -1 if the user has no escort or the escort is not in the model; setting that
        // index empties the selection left by another user.
        int found = -1;
        for (int row = 0; escort && row < escortModel->rowCount(); ++row) {
            if (escortModel->item(escortModel->index(row, 0))->auxData() == escort->getId())
                found = row;
        }
        ui->escortSelector->setCurrentIndex(found);
    }
    fillCards();
}

template <typename Form>
void PublishCardDialogBase<Form>::fillPersonalData()
{
    // Without the blockers, setting the first name would run onNameChanged with the last name of
    // the previous user still in the form, and a mixed display name could be generated.
    const QSignalBlocker first(ui->firstNameEdit);
    const QSignalBlocker last(ui->lastNameEdit);
    ui->firstNameEdit->setText(user->getFirstName());
    ui->lastNameEdit->setText(user->getLastName());
    ui->displayNameEdit->setText(user->getDisplayName());
    // The row is found by comparing entities, not names. With no company, or one missing from the
    // model, it stays at -1 and the text is cleared too, as an editable combo box can hold text
    // without a selected row.
    int companyRow = -1;
    if (const auto company = user->getCompany()) {
        for (int row = 0; row < companyModel->rowCount(); ++row) {
            if (companyModel->getEntity(companyModel->index(row, 0)) == company)
                companyRow = row;
        }
    }
    ui->companyEdit->setCurrentIndex(companyRow);
    if (companyRow < 0)
        ui->companyEdit->setEditText(QString());
    const auto department = user->getDepartment();
    ui->departmentEdit->setText(department ? department->getName()
                                           : QCoreApplication::translate("PublishCardDialog", "(Unassigned)"));
    ui->phoneEdit->setText(user->getPhone());
    ui->jobTitleEdit->setText(user->getJobTitle());
    ui->emailEdit->setText(user->getEmail());
    const auto group = user->getAccessGroup();
    ui->accessGroupEdit->setText(group ? group->getName()
                                       : QCoreApplication::translate("PublishCardDialog", "(Unassigned)"));
    ui->idCardEdit->setText(user->getIdentityCardNumber());
    ui->userIdEdit->setText(QString::number(user->getUserId()));
    ui->handicappedCheckBox->setChecked(user->getIsHandicapped());
    // An empty field is a safe sign for saving: saveFormIntoUser leaves the stored PIN alone in
    // that case, so an operator who cannot see it does not erase it.
    if (mayViewPin())
        ui->pinEdit->setText(user->getPin());
    else
        ui->pinEdit->clear();
    ui->addressEdit->setText(user->getAddress());
}

// Selects the type item that fits the user and works out the ticket rule and remaining entries. A
// user who is not a guest has none of these, so the widgets are hidden.
template <typename Form>
void PublishCardDialogBase<Form>::fillGuestType()
{
    if (!user->getIsGuest()) {
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 ui->escortLabel, ui->escortSelector, ui->remainingEntryWrapper, ui->typeComboBox, ui->typeHeader})
            widget->hide();
        return;
    }
    // Selecting an item here reflects stored data and must not run the handling meant for a change
    // made by the operator.
    const QSignalBlocker blocker(ui->typeComboBox);
    if (currentGuestType && currentGuestType->getTicketRuleCount() > 0) {
        // The rule last held is carried over with its remaining entries, last entry and start of
        // validity copied into a new relation, so reopening the dialog does not renew the
        // allowance.
        const auto [recent, recentRelation] = user->template getTicketRule<1>();
        auto relation = std::make_shared<db::TicketRuleUsersRelation>();
        std::shared_ptr<db::TicketRule> rule = recent;
        if (recent && recentRelation) {
            relation->setRemainingEntryCount(recentRelation->getRemainingEntryCount());
            relation->setLastEntry(recentRelation->getLastEntry());
            relation->setHistoricValidFrom(recentRelation->getHistoricValidFrom());
        } else {
            // With no usable earlier rule the type's first rule applies with its full limit. If
            // there is none either, the count is 0 and the user is left unchanged.
            rule = GuestTypeSelectorComboBox::firstTicketRule(currentGuestType);
            relation->setRemainingEntryCount(rule ? rule->getEntryLimit() : 0);
            relation->setLastEntry(QDateTime());
        }
        if (rule)
            user->setOrReplaceTicketRule(rule, relation);
        // The counter is shown only when editing. A relation with 3 entries left under a rule with
        // a limit of 10 reads "3/10".
        if (publishContext == PublishContext::EditVisitor && rule) {
            selectTypeItem(currentGuestType, rule);
            ui->remainingEntryWrapper->show();
            ui->remainingEntryCount->setText(QCoreApplication::translate("PublishCardDialog", "%1/%2")
                                                 .arg(relation->getRemainingEntryCount())
                                                 .arg(rule->getEntryLimit()));
        } else {
            if (rule)
                selectTypeItem(currentGuestType, rule);
            ui->remainingEntryWrapper->hide();
        }
    } else if (currentGuestType) {
        ui->remainingEntryWrapper->hide();
        selectTypeItem(currentGuestType, nullptr);
    } else {
        // The guest has no type yet: the type from the page argument is preselected if it is
        // current, else the first item.
        const auto guestType =
            entityManager->template getById<db::GuestType>(pageArgs.value(guestTypeParam).toInt(), Current);
        if (guestType)
            selectTypeItem(guestType, GuestTypeSelectorComboBox::firstTicketRule(guestType));
        else
            ui->typeComboBox->setCurrentIndex(0);
    }
    // Taken last, once the selection is final, so the index remembered is the one that matches the
    // user.
    previousGuestTypeIndex = ui->typeComboBox->currentIndex();
}

// Rebuilds the card rows from the user's cards, then puts back a card that was already picked in
// the selector, so that it is not lost when another user is chosen.
template <typename Form>
void PublishCardDialogBase<Form>::fillCards()
{
    auto cards = user->getCards();
    std::sort(cards.begin(), cards.end(), &AbstractPublishCardDialog::cardRowLess);
    setNoCardsLabelVisible(cards.isEmpty());
    clearCurrentCards();
    for (const auto& card : qAsConst(cards))
        addCardRow(card, false);
    // Cleared after the rebuild: the rows now show what the user holds, so no earlier addition or
    // removal may stay recorded.
    addedCardIds.clear();
    removedCardIds.clear();
    const bool temporary = publishContext == PublishContext::TemporaryCard;
    if (temporary) {
        // The first card that may be replaced, in card order.
        for (CurrentCardRow* row : qAsConst(cardRows)) {
            // Rows in another state are passed over, and the loop stops at the first hit because a
            // temporary card replaces a single card.
            if (row->getCurrentCardState() == CurrentCardRow::Current) {
                row->setAsReplacedCard();
                onReplaceCardSelected(row->getCard());
                break;
            }
        }
    }
    // For a temporary card, the picked card is put back only if the user has cards, since it needs
    // one to replace.
    if (selectedCard && selectedCardRelations && (!temporary || !cards.isEmpty())) {
        if (isVisitorContext())
            onVisitorCardSelected(selectedCard);
        else
            onTemporaryCardSelected(selectedCard);
        // The snapshot gets the relations only for a card that is already stored; the live manager
        // gets them in either case. Both loads come before the row is added.
        if (selectedCard->isPersistent())
            snapshotEntityManager->loadData(selectedCardRelations);
        entityManager->loadData(selectedCardRelations);
        addCardRow(selectedCard, true);
        setNoCardsLabelVisible(false);
        onErrorsCleared();
    }
    if (temporary) {
        ui->noCardsLabel->setText(QCoreApplication::translate(
            "PublishCardDialogBase",
            "No cards to replace yet. Temporary cards are only available as replacement cards."));
        // Looks at the rows as they stand after the steps above. With no current card among them,
        // the placeholder takes the place of the selector.
        const bool replaceable = std::any_of(cardRows.cbegin(), cardRows.cend(), [](const CurrentCardRow* row) {
            return row->getCurrentCardState() == CurrentCardRow::Current;
        });
        cardSelector->setVisible(replaceable);
        cardSelectorPlaceholder->setVisible(!replaceable);
    }
}

// Writing the form back

template <typename Form>
void PublishCardDialogBase<Form>::saveFormIntoUser()
{
    // In the other contexts the personal data is display only, so the user must not be written to.
    if (publishContext != PublishContext::NewVisitor && publishContext != PublishContext::EditVisitor)
        return;
    // Built from the names still stored in the user, so it must run before the setters below.
    const QString oldName = NamingHelper::getUserNameInFormat(user->getFirstName(), user->getLastName(), nameFormat());
    const QString newName =
        NamingHelper::getUserNameInFormat(ui->firstNameEdit->text(), ui->lastNameEdit->text(), nameFormat());
    QString displayName = ui->displayNameEdit->text();
    // Carries a name change into a display name with additions. With a first-last format, stored
    // "Anna Berg" and last name now "Koch", "Anna Berg (Guest)" becomes "Anna Koch (Guest)". Only
    // the first occurrence is replaced. The check for an empty old name matters because every
    // string contains the empty one, and the new name would be inserted at the front.
    if (!oldName.isEmpty() && displayName.contains(oldName))
        displayName.replace(displayName.indexOf(oldName), oldName.size(), newName);
    user->setFirstName(ui->firstNameEdit->text());
    user->setLastName(ui->lastNameEdit->text());
    user->setDisplayName(displayName);
    saveCompany();
    user->setPhone(ui->phoneEdit->text());
    user->setEmail(ui->emailEdit->text());
    user->setIdentityCardNumber(ui->idCardEdit->text());
    // Empty means hidden or not entered, so the PIN held by the user stays; it follows that
    // clearing the field does not remove a PIN.
    if (!ui->pinEdit->text().isEmpty())
        user->setPin(ui->pinEdit->text());
    user->setIsHandicapped(ui->handicappedCheckBox->isChecked());
    user->setAddress(ui->addressEdit->text());
    // A new visitor is activated by the save when the operator chose so.
    if (!user->isPersistent())
        user->setIsActive(false);
    const auto guestType = getCurrentGuestType();
    // An unchanged type keeps its relation. On a change the old type is removed first, so the user
    // does not hold two, and the new one gets a fresh relation.
    if (guestType && user->getGuestType() != guestType) {
        if (const auto held = user->getGuestType())
            user->removeGuestType(held);
        user->setGuestType(guestType, std::make_shared<db::GuestTypeUsersRelation>());
    }
}

// Works from the text, not the selected row, because the operator may have typed a new name. Empty
// text removes the company held.
template <typename Form>
void PublishCardDialogBase<Form>::saveCompany()
{
    const QString text = ui->companyEdit->editedText();
    const auto held = user->getCompany();
    if (text.isEmpty()) {
        if (held)
            user->removeCompany(held);
        return;
    }
    std::shared_ptr<db::VisitorCompany> company;
    // Names must match exactly, including case; a spelling that differs creates a new company.
    for (const auto& each : entityManager->template getAll<db::VisitorCompany>(Current)) {
        if (each->getName() == text)
            company = each;
    }
    if (!company) {
        company = std::static_pointer_cast<db::VisitorCompany>(entityManager->create(db::EntityType::VisitorCompany));
        company->setName(text);
    }
    // Skipped for the same company, so that its existing relation is not replaced by an empty one.
    if (company != held)
        user->setOrReplaceCompany(company, std::make_shared<db::VisitorCompanyUserRelation>());
}

template <typename Form>
void PublishCardDialogBase<Form>::addValidationRules()
{
    // Only fields that saveFormIntoUser would write need checking, so the same two contexts apply.
    if (publishContext != PublishContext::NewVisitor && publishContext != PublishContext::EditVisitor)
        return;
    const auto validator = getValidator();
    const auto regex = [&validator](QLineEdit* edit, const QRegExp& pattern, bool simplify, const QString& message,
                                    bool live) {
        validator->addValidationRule(std::make_shared<RegexValidationRule>(edit, pattern, simplify, message, live, 0));
    };
    using common::RegexValidation;
    const QString nameMessage =
        QCoreApplication::translate("PublishCardDialogBase", "User must have a name between 2 and 50 characters.");
    // Each name gets two rules with the same message: the full length range with the live flag
    // off, and the upper limit alone with it on. A single first letter thus breaks only the rule
    // that is not live.
    regex(ui->firstNameEdit, RegexValidation::REGEX_CUSTOM_2_50, true, nameMessage, false);
    regex(ui->firstNameEdit, RegexValidation::REGEX_CUSTOM_MAX_50, true, nameMessage, true);
    regex(ui->lastNameEdit, RegexValidation::REGEX_CUSTOM_2_50, true, nameMessage, false);
    regex(ui->lastNameEdit, RegexValidation::REGEX_CUSTOM_MAX_50, true, nameMessage, true);
    regex(ui->displayNameEdit, RegexValidation::REGEX_CUSTOM_3_50, true,
          QCoreApplication::translate("PublishCardDialogBase",
                                      "User must have a displayname between 3 and 50 characters."),
          true);
    regex(ui->pinEdit, RegexValidation::REGEX_CODE_4_8_OPTIONAL, false,
          QCoreApplication::translate("PublishCardDialog", "PIN must contain 4-8 digits."), true);
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->licensePlateEdit,
        [this] {
            // The plate is checked in its standardized form and is optional. "AB1" matches the
            // pattern of word characters, while "A!B" does not.
            const QString plate = NamingHelper::standardizeLicensePlate(ui->licensePlateEdit->text());
            return plate.isEmpty() || licensePlatePattern.exactMatch(plate);
        },
        QCoreApplication::translate("PublishCardDialogBase", "Invalid character(s) in license plate number"), false,
        0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->licensePlateEdit,
        [this] {
            // The lambda reads the field when the rule is evaluated, not when it is added. "AB"
            // fails with a size of 2, and an empty plate passes.
            const QString plate = NamingHelper::standardizeLicensePlate(ui->licensePlateEdit->text());
            return plate.isEmpty() || plate.size() >= 3;
        },
        QCoreApplication::translate("PublishCardDialogBase",
                                    "License plate number must contain at least three characters"),
        false, 0));
}

// The base's widget accesses

template <typename Form>
QLabel* PublishCardDialogBase<Form>::getValidationLabel()
{
    // Null before setupUi has run, since the widget pointer is not valid until then; callers have
    // to allow for that.
    return formBuilt ? ui->validationLabel : nullptr;
}

template <typename Form>
void PublishCardDialogBase<Form>::setNoCardsLabelVisible(bool visible)
{
    ui->noCardsLabel->setVisible(visible);
}

template <typename Form>
void PublishCardDialogBase<Form>::addCardRowWidget(QWidget* widget)
{
    ui->currentCardsLayout->addWidget(widget);
}

template <typename Form>
int PublishCardDialogBase<Form>::cardRowWidgetIndex(QWidget* widget)
{
    // Gives -1 for a widget that is not in the layout. insertCardRowWidget with a negative index
    // appends at the end, so passing that result on does not fail.
    return ui->currentCardsLayout->indexOf(widget);
}

template <typename Form>
void PublishCardDialogBase<Form>::insertCardRowWidget(int index, QWidget* widget)
{
    ui->currentCardsLayout->insertWidget(index, widget);
}

// Returns -1 when no user is selected, which a plain conversion of the empty variant would turn
// into 0.
template <typename Form>
int PublishCardDialogBase<Form>::selectedUserId()
{
    const QVariant id = ui->userSelector->currentData(Qt::UserRole + 1);
    return id.isValid() ? id.toInt() : -1;
}

template <typename Form>
void PublishCardDialogBase<Form>::setRemainingEntriesText(const QString& text)
{
    ui->remainingEntryCount->setText(text);
}

template <typename Form>
void PublishCardDialogBase<Form>::setRemainingEntriesVisible(bool visible)
{
    ui->remainingEntryWrapper->setVisible(visible);
}

template <typename Form>
int PublishCardDialogBase<Form>::guestTypeIndex()
{
    return ui->typeComboBox->currentIndex();
}

// Lets the base put the selection back, for example to previousGuestTypeIndex, without starting
// onGuestTypeIndexChanged again.
template <typename Form>
void PublishCardDialogBase<Form>::setGuestTypeIndex(int index)
{
    const QSignalBlocker blocker(ui->typeComboBox);
    ui->typeComboBox->setCurrentIndex(index);
}

template <typename Form>
QVariant PublishCardDialogBase<Form>::guestTypeData()
{
    return ui->typeComboBox->currentData(Qt::UserRole);
}

template <typename Form>
void PublishCardDialogBase<Form>::setImage(const QImage& picture)
{
    // image also holds the placeholder picture, so a null check on it cannot tell whether there is
    // a real photo; this flag can. It also decides whether the label's text is always shown.
    imageIsPlaceholder = picture.isNull();
    image = imageIsPlaceholder ? QImage(QStringLiteral(":/images/monitor/profile_picture.png")) : picture;
    ui->imageLabel->setImage(QPixmap::fromImage(image));
    ui->imageLabel->setShowTextAlways(imageIsPlaceholder);
}

template <typename Form>
QString PublishCardDialogBase<Form>::licensePlateText()
{
    return ui->licensePlateEdit->text();
}

template <typename Form>
QString PublishCardDialogBase<Form>::displayNameText()
{
    return ui->displayNameEdit->text();
}

template <typename Form>
bool PublishCardDialogBase<Form>::uploadImmediately()
{
    return ui->uploadImmediatelyCheckBox->isChecked();
}

template <typename Form>
ImageLabel* PublishCardDialogBase<Form>::imageLabel()
{
    return formBuilt ? ui->imageLabel : nullptr;
}

template <typename Form>
bool PublishCardDialogBase<Form>::sendWelcomeEmail()
{
    return ui->sendEmailCheckBox->isChecked();
}

template <typename Form>
bool PublishCardDialogBase<Form>::generateQrCode()
{
    return ui->qrCodeCheckBox->isChecked();
}

template <typename Form>
void PublishCardDialogBase<Form>::setGenerateQrCode(bool generate)
{
    // With signals blocked, only the box changes; no placeholder card is added or removed, which
    // is left to the caller.
    const QSignalBlocker blocker(ui->qrCodeCheckBox);
    ui->qrCodeCheckBox->setChecked(generate);
}

template <typename Form>
bool PublishCardDialogBase<Form>::activateUser()
{
    return ui->activateUserCheckBox->isChecked();
}

template <typename Form>
void PublishCardDialogBase<Form>::setActivateUser(bool activate)
{
    // Signals are not blocked here, so a change also reaches the user through the toggle handler.
    ui->activateUserCheckBox->setChecked(activate);
}

// Returns the escort's id, or 0 for none. The combo box row is used directly as the row in
// escortModel, so both must keep the same order.
template <typename Form>
int PublishCardDialogBase<Form>::selectedEscortId()
{
    const int index = ui->escortSelector->currentIndex();
    if (index < 0)
        return 0;
    const QModelIndex item = escortModel->index(index, 0);
    const auto* node = escortModel->item(item);
    // An editable combo box can keep its index while the text is changed. If the text no longer
    // equals the name of the row, the old escort must not be reported.
    if (!node || node->auxName(0) != ui->escortSelector->editedText())
        return 0;
    return node->auxData();
}

template <typename Form>
bool PublishCardDialogBase<Form>::escortSelectionEnabled()
{
    // Leaves the context and the privilege check in refreshForm to decide whether the selector is
    // shown.
    return true;
}

// The member definitions are in this source file, so other files cannot instantiate them. Each
// form used with the template needs such a line here, or linking fails.
template class PublishCardDialogBase<Ui::PublishCardDialog>;

} // namespace sarvik::client
