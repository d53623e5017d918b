/*
 * Shows the cards held by entityManager in a table and edits them there; persist() then gathers
 * the changes and hands them to accessControlService in one call. loadData() fills entityManager,
 * initModels() builds the model, and initUi() needs both, since it puts the model into the table
 * and fills it from the loaded cards. A card read at the selector reaches onCardSelected(), which
 * gives it a new type and status; deselecting it or pressing the row's button goes through
 * takeOutOfService(). mayEdit() governs the whole dialog: it decides the lock, the enabled
 * controls, whether a slot may change a card and whether persist() sends anything.
 */
#include "accesscontrol/SpecialCardsDialog.h"

#include "ui_SpecialCardsDialog.h"

#include "users/CardAssignmentChanges.h"

#include "entitymanager/EntityManager.h"
#include "helpers/CardHelper.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/EmptyColumn.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/EnumDescription.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "models/columns/SpecialCardInfoColumn.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "widgets/CardSelectorWidget.h"
#include "widgets/InfoButton.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlansSpecialCardsRelation.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace sarvik::client {

namespace {

// Zero-based position of the "Operations" column in the list built by initModels(): card number 0,
// function 1, card state 2, operations 3. Inserting a column before it there means changing this
// number too, or the button delegate lands on the wrong column.
constexpr int OperationsColumn = 3;

// Decides which cards are listed even when they have an owner. Master cards count as special here
// although initTypeChoice() does not offer them, so an existing one is shown but none can be made
// in this dialog.
bool isSpecial(db::CardTypeFunction function)
{
    return function == db::CardTypeFunction::EmergencyCard || function == db::CardTypeFunction::MasterCard
        || function == db::CardTypeFunction::DisasterCard;
}

// The single privilege behind both access checks of this dialog: read access opens it, full access
// allows changes.
common::Privilege specialCards()
{
    return common::Privilege::to(common::SpecialPrivilege::PublishJokerCard);
}

} // namespace

SpecialCardsDialog::SpecialCardsDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<common::IAccessControlAPIService> accessControlService,
                                       std::shared_ptr<common::IGetCardService> getCardService,
                                       std::shared_ptr<common::ISerialPortService> serialPortService,
                                       const QMap<QString, QVariant>& pageArgs)
    : DialogBase(std::move(bundle), std::move(taskService), pageArgs, nullptr), ui(new Ui::SpecialCardsDialog),
      accessControlService(std::move(accessControlService)), cardSelectorServices{getTaskService(),
                                                                                  settingsCache,
                                                                                  std::move(getCardService),
                                                                                  std::move(serialPortService),
                                                                                  authContext,
                                                                                  adminPreferenceCache}
{
    // The parameter of the same name has been moved from by now, so the member has to be named
    // through this->. For the same reason the initializer list takes the task service from
    // getTaskService() and not from the parameter, which went to DialogBase.
    Q_ASSERT(this->accessControlService);
    signalObject();
    if (!authContext->requirePrivilege(specialCards(), db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

// ui is a raw pointer owned by the dialog. Deleting it frees only the structure of pointers; the
// widgets themselves are children of the dialog and go with it.
SpecialCardsDialog::~SpecialCardsDialog()
{
    delete ui;
}

// Asked again in every slot that changes a card and in persist(), so the rule does not rest on the
// disabled controls alone.
bool SpecialCardsDialog::mayEdit() const
{
    return authContext->requirePrivilege(specialCards(), db::AdminPrivilegeAccessLevel::FullAccess);
}

// A right of its own, separate from mayEdit(): an operator may be able to change special cards
// without being allowed to upload, and then the check box is hidden and persist() passes false.
bool SpecialCardsDialog::mayUpload() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

DialogBase::TaskPtr SpecialCardsDialog::loadData()
{
    // The loaded set goes into entityManager, which is where initUi() later finds the cards, their
    // types and owners, and the disaster plans.
    const auto task = accessControlService->getDataForSpecialCardsDialog(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void SpecialCardsDialog::initModels()
{
    using Field = core::AbstractFieldColumn;
    // The display format is read once, when the columns are built; a later change of the setting
    // does not reach an open dialog.
    const auto format =
        common::CardDisplayFormat(settingsCache->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
    // The order of the columns matters: OperationsColumn refers to the last one by position. That
    // column has no data of its own and only makes room for the button that initTable() places
    // there.
    model = new core::EntityModel(
        entityManager,
        {new core::EntityFieldColumn(tr("Card number"), db::Card::Number, Field::CardNumberDisplay(format), this),
         new core::SpecialCardInfoColumn(tr("Function"), this),
         new core::RelatedEntityFieldColumn(tr("Card state"), db::CardStatus::State,
                                            Field::EnumDisplay<db::CardStatusState>(), &db::Card::getStatus<0>,
                                            tr("No state"), this),
         new core::EmptyColumn(tr("Operations"), this)},
        this);
}

void SpecialCardsDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    if (QPushButton* save = ui->buttonBox->button(QDialogButtonBox::Save))
        uihelper::setStyleProperty(save, "highlight", QStringLiteral("default"), true);
    uihelper::setStyleProperty({ui->newCardHeader, ui->specialCardsHeader}, "dialog-header", QStringLiteral("h2"));
    uihelper::setStyleProperty(ui->typeLabel, "dialog-header", QStringLiteral("h3"), true);
    // The table gets its model while that is still empty; the cards follow further down through
    // addEntities().
    initTable();

    ui->uploadImmediatelyCheckBox->setVisible(mayUpload());
    // The stored choice is restored before the toggled handler is connected, so opening the dialog
    // does not write the setting back. With nothing stored yet the box starts checked.
    ui->uploadImmediatelyCheckBox->setChecked(settings.value(ImmediateUploadSettingsKey, true).toBool());
    connect(ui->uploadImmediatelyCheckBox, &QCheckBox::toggled, this,
            [this](bool checked) { settings.setValue(ImmediateUploadSettingsKey, checked); });
    initTypeChoice();

    // A card is listed if it has no owner, no type, or a special function. A user's ordinary card
    // fails all three tests and is left out, while an emergency card that has an owner is still
    // shown. Cards without an owner are listed whatever their function, so ordinary spare cards
    // appear as well.
    QList<std::shared_ptr<db::Card>> listed;
    for (const auto& card : entityManager->getAll<db::Card>(Current)) {
        const auto type = card->getCardType(Current);
        if (!card->getUser(Current) || !type || isSpecial(type->getFunction()))
            listed << card;
    }
    model->addEntities(listed);

    cardSelector = new CardSelectorWidget(cardSelectorServices, entityManager, snapshotEntityManager, this, this, false,
                                          false, true);
    ui->verticalLayout_3->addWidget(cardSelector);
    connect(cardSelector, &CardSelectorWidget::onCardSelected, this, &SpecialCardsDialog::onCardSelected);
    // A watcher's reader stays disabled, and he may not list the readers:
    // its errors would only hide the read-only notice.
    if (mayEdit())
        connect(cardSelector, &CardSelectorWidget::onError, this, &SpecialCardsDialog::onCardError);
    connect(cardSelector, &CardSelectorWidget::onCardDeselected, this, &SpecialCardsDialog::onCardDeselected);

    ui->verticalLayout_2->addWidget(new InfoButton(
        tr("Attention!<ul><li>The emergency card can always open every door. It must be used with caution and stored "
           "in a protected place. <br/>The emergency card is not assigned to a specific person.</li><li>The disaster "
           "card changes the operation modes of the doors according to the selected disaster plan. <br/>The doors "
           "remain in their operating modes until a higher priority disaster plan overrides them, or the disaster "
           "plan is cancelled in the software. <br/>The disaster card is not assigned to a specific person.</li><ul/>"),
        ui->emergencyCardInfoWrapper));

    // Comes last because the selector and the other controls must exist before they can be
    // disabled. The call of onErrorsCleared() puts the read-only notice into the label, which was
    // emptied at the start of initUi().
    if (!mayEdit()) {
        cardSelector->setEnabled(false);
        ui->cardTypeComboBox->setEnabled(false);
        ui->cbDisasterPlan->setEnabled(false);
        ui->uploadImmediatelyCheckBox->setEnabled(false);
        showOnlyCancelButton();
        onErrorsCleared();
    }
}

void SpecialCardsDialog::onErrorsCleared()
{
    // The base class clears first and the notice is set afterwards; the other way round the
    // clearing could wipe it. For an operator with full access nothing is added.
    DialogBase::onErrorsCleared();
    if (!mayEdit() && ui->validationLabel) {
        ui->validationLabel->setText(tr("Read-only: you may view the special cards but not change them."));
        ui->validationLabel->show();
    }
}

void SpecialCardsDialog::initTypeChoice()
{
    // Connected before the box is filled: adding the first entry makes it current, and that signal
    // sets the initial visibility of the plan box. Connected later, the plan box would keep its
    // default visibility until the operator changed the type.
    connect(ui->cardTypeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        ui->cbDisasterPlan->setVisible(ui->cardTypeComboBox->currentData().toInt()
                                       == int(db::CardTypeFunction::DisasterCard));
    });
    const auto plans = entityManager->getAll<db::DisasterPlan>(Current);
    for (const auto function : db::getAllCardTypeFunctionValues()) {
        // A disaster card needs a plan to trigger, so without any plan only the emergency card is
        // offered. With two plans loaded, both kinds appear and the plan box gets two entries.
        const bool offered = function == db::CardTypeFunction::EmergencyCard
            || (function == db::CardTypeFunction::DisasterCard && !plans.isEmpty());
        // The function is stored as an int in the item data; the visibility handler above and
        // onCardSelected() both read it back from there, so the displayed text can be translated
        // freely.
        if (offered)
            ui->cardTypeComboBox->addItem(core::translatedDescription(function), int(function));
    }
    for (const auto& plan : plans)
        ui->cbDisasterPlan->addItem(plan->getName(), plan->getId());
}

void SpecialCardsDialog::initTable()
{
    uihelper::initTable(ui->cardsTableView, uihelper::TableGridStyle::NoGrid);
    ui->cardsTableView->setModel(model);
    ui->cardsTableView->horizontalHeader()->setSortIndicatorShown(false);
    ui->cardsTableView->setSelectionMode(QAbstractItemView::NoSelection);
    ui->cardsTableView->setFocusPolicy(Qt::NoFocus);

    auto* removeButton = new core::ButtonDelegateWidget(uihelper::Delete, core::ButtonDelegateWidget::Push, this);
    removeButton->setTooltip(tr("Take out of service"));
    // The right is looked up once and captured by value, so the rule, which may be asked for each
    // row, does not query the privilege again.
    const bool editable = mayEdit();
    removeButton->setVisibilityRule([editable](const QModelIndex&) { return editable; });
    connect(removeButton, &core::ButtonDelegateWidget::clicked, this, &SpecialCardsDialog::onRemoveOperationCalled);
    auto* delegate = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {removeButton}}}, this);
    ui->cardsTableView->setItemDelegateForColumn(OperationsColumn, delegate);
    // Every row shows its button once it has been painted.
    connect(model, &core::EntityModel::rowAccessed, this, [this](QModelIndex parent, int row) {
        // Opening an editor creates a widget in the view, so it is put off until control is back
        // in the event loop. By then the view or the model may be gone, hence the QPointers, and
        // the table may have shrunk: if row 4 was painted and only 4 rows are left, 4 < 4 fails
        // and nothing is opened.
        QTimer::singleShot(0, this,
                           [view = QPointer<QTableView>(ui->cardsTableView), model = QPointer(model), parent, row] {
                               if (view && model && row < model->rowCount(parent))
                                   view->openPersistentEditor(model->index(row, OperationsColumn, parent));
                           });
    });
}

void SpecialCardsDialog::addLocks()
{
    // The lock follows the access right: an operator who cannot change a card asks for a read lock
    // only.
    const auto type = mayEdit() ? common::ResourceLockType::Write : common::ResourceLockType::Read;
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::Card, -1}, type}});
}

// Turns the card just read into an active special card of the chosen kind. The card, its new type
// and its new status are changed in entityManager only; persist() sends them on.
void SpecialCardsDialog::onCardSelected(std::shared_ptr<db::Card> selectedCard)
{
    if (!selectedCard || !mayEdit())
        return;
    // Checked before anything is touched, so a refused card keeps its type, status and start of
    // validity. The second part of the result is the message shown to the operator.
    const auto check = CardHelper::checkSpecialCardUnused(
        selectedCard, {db::CardTypeFunction::EmergencyCard, db::CardTypeFunction::DisasterCard}, this);
    if (!check.first) {
        onError(check.second);
        return;
    }
    // Removes the message left by an earlier refused card, now that this one is accepted.
    onErrorsCleared();
    // The card becomes valid from the moment it is read, not from the moment the dialog is saved.
    selectedCard->setValidFrom(QDateTime::currentDateTime());
    const auto function = db::CardTypeFunction(ui->cardTypeComboBox->currentData().toInt());
    // A fresh type is created for each card and not shared between cards, because a disaster plan
    // is attached to the type: two disaster cards can trigger different plans.
    auto type = std::static_pointer_cast<db::CardType>(entityManager->create(db::CardType::type));
    type->setKind(db::CardTypeKind::Card);
    type->setFunction(function);
    // Only what the manager holds as persisted reaches the data set.
    if (entityManager->getResultsToBeCached())
        type->persist();
    selectedCard->setOrReplaceCardType(type, std::make_shared<db::CardCardTypeRelation>());
    // The plan box keeps its selection even while hidden, so the function is tested first;
    // otherwise an emergency card would pick up a plan as well. If no plan is found for the id,
    // the type is left without one.
    if (function == db::CardTypeFunction::DisasterCard) {
        if (const auto plan = entityManager->getById<db::DisasterPlan>(ui->cbDisasterPlan->currentData().toInt()))
            type->setDisasterPlanToTrigger(plan, std::make_shared<db::DisasterPlansSpecialCardsRelation>());
    }
    auto status = std::static_pointer_cast<db::CardStatus>(entityManager->create(db::CardStatus::type));
    status->setState(db::CardStatusState::Active);
    if (entityManager->getResultsToBeCached())
        status->persist();
    selectedCard->setOrReplaceStatus(status, std::make_shared<db::CardStatusRelation>());
    // Spare cards without an owner are already listed by initUi(), and the same card can be read
    // twice. Only a card that is not in the table yet gets a new row.
    if (!model->indexOfEntity(selectedCard).isValid())
        model->addEntity(selectedCard);
}

// The card stays in the system as an ordinary unused card.
void SpecialCardsDialog::takeOutOfService(const std::shared_ptr<db::Card>& card)
{
    // Expects a card that is not null and an operator who may edit; both callers check this first.
    // The table is left alone here, because one caller keeps the row and the other removes it.
    const auto previous = card->getCardType(Current);
    auto type = std::static_pointer_cast<db::CardType>(entityManager->create(db::CardType::type));
    // The kind is carried over from the previous type, and only the function falls back to an
    // ordinary user card. So an active emergency card ends up with the function UserCard and the
    // state Unused, and its kind is unchanged. Without a previous type the kind is Card.
    type->setKind(previous ? previous->getKind() : db::CardTypeKind::Card);
    type->setFunction(db::CardTypeFunction::UserCard);
    if (entityManager->getResultsToBeCached())
        type->persist();
    card->setOrReplaceCardType(type, std::make_shared<db::CardCardTypeRelation>());
    auto status = std::static_pointer_cast<db::CardStatus>(entityManager->create(db::CardStatus::type));
    status->setState(db::CardStatusState::Unused);
    if (entityManager->getResultsToBeCached())
        status->persist();
    card->setOrReplaceStatus(status, std::make_shared<db::CardStatusRelation>());
}

void SpecialCardsDialog::onCardDeselected(std::shared_ptr<db::Card> deselectedCard)
{
    if (!deselectedCard || !mayEdit())
        return;
    takeOutOfService(deselectedCard);
    // The row stays in the table and is only refreshed, unlike after the remove button, which
    // takes the row away as well.
    model->updateEntity(deselectedCard);
}

void SpecialCardsDialog::onCardError(const QString& error)
{
    onError(error);
}

void SpecialCardsDialog::onRemoveOperationCalled(const QModelIndex& index)
{
    const auto card = std::dynamic_pointer_cast<db::Card>(model->getEntity(index));
    // The cast gives null when the index has no card behind it. This is tested before the question
    // is asked, so the operator is never asked about a change that could not be made.
    if (!card || !mayEdit())
        return;
    if (ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"),
                               tr("Card will be deleted. Are you sure you want to continue?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes})
        != QMessageBox::Yes)
        return;
    takeOutOfService(card);
    // Only the row goes; the card itself stays in entityManager with its new type and status,
    // where persist() finds the change.
    model->removeEntity(card);
}

DialogBase::TaskPtr SpecialCardsDialog::persist()
{
    // A read-only dialog still has to return a task, so it gets one that does nothing.
    if (!mayEdit())
        return getTaskService()->createNoOpTask();
    const auto changes = CardAssignmentChanges::gatherSpecialCards(*entityManager);
    // Without the upload right nothing is uploaded at once, whatever is stored.
    const bool upload = mayUpload() && ui->uploadImmediatelyCheckBox->isChecked();
    // The toggled handler stores the choice only when the box is switched; here it is stored on
    // saving even if it was never touched. Without the upload right the hidden box does not
    // overwrite the stored value.
    if (mayUpload())
        settings.setValue(ImmediateUploadSettingsKey, ui->uploadImmediatelyCheckBox->isChecked());
    return accessControlService->saveDataForSpecialCardsDialog(changes, authContext->getCallerContext(), upload,
                                                               nullptr);
}

QLabel* SpecialCardsDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
