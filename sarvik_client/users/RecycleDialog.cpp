#include "users/RecycleDialog.h"

#include "ui_RecycleDialog.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "models/columns/EmptyColumn.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "delegates/ButtonDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "widgets/CardSelectorWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

#include <QPushButton>

namespace sarvik::client {

namespace {

constexpr auto FullAccess = db::AdminPrivilegeAccessLevel::FullAccess;

// The pages whose write level lets the operator recycle: the service's own rule.
bool mayRecycle(const core::IAuthContext& auth)
{
    return auth.requirePrivilege(common::Privilege::of<common::ICardListPage>(), FullAccess)
        || auth.requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(), FullAccess)
        || auth.requirePrivilege(common::Privilege::fromKey(QStringLiteral("IPublishCardsPage")), FullAccess);
}

bool recycleMayUpload(const core::IAuthContext& auth)
{
    return auth.requirePrivilege(common::Privilege::of<common::IUploadPage>(), FullAccess);
}

bool isGuestOrTemporary(db::CardTypeFunction function)
{
    return function == db::CardTypeFunction::VisitorCard || function == db::CardTypeFunction::SeasonTicket
        || function == db::CardTypeFunction::TemporaryCard;
}

} // namespace

RecycleDialog::RecycleDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::ISettingsService> settingsService,
                             std::shared_ptr<common::IUsersAPIService> usersService,
                             std::shared_ptr<common::IMonitorAPIService> monitorService,
                             std::shared_ptr<common::IGetCardService> getCardService,
                             std::shared_ptr<common::ISerialPortService> serialPortService)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), settingsService(std::move(settingsService)),
      usersService(std::move(usersService)), monitorService(std::move(monitorService)),
      ui(new Ui::RecycleDialog), cardSelectorServices{getTaskService(),
                                                      settingsCache,
                                                      std::move(getCardService),
                                                      std::move(serialPortService),
                                                      authContext,
                                                      adminPreferenceCache}
{
    Q_ASSERT(this->usersService && this->monitorService);
    signalObject();
    if (!mayRecycle(*authContext))
        setUnauthorized();
}

RecycleDialog::~RecycleDialog()
{
    delete ui;
}

DialogBase::TaskPtr RecycleDialog::loadData()
{
    const auto task = usersService->getDataForRecycleDialog();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        snapshotEntityManager->copyData(entityManager, false);
    });
    return task;
}

void RecycleDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    ui->cbxUploadImmediately->setChecked(settings.value(ImmediateUploadSettingsKey, true).toBool());
    ui->cbxUploadImmediately->setVisible(recycleMayUpload(*authContext));

    cardSelector = new CardSelectorWidget(cardSelectorServices, entityManager, snapshotEntityManager, this,
                                          ui->cardSelectorWrapper, false, true, true);
    ui->cardSelectorWrapper->layout()->addWidget(cardSelector);
    cardSelector->setActionTitle(tr("Read cards to recycle"));
    cardSelector->setContinousReading(true);
    connect(cardSelector, &CardSelectorWidget::onCardSelected, this, &RecycleDialog::cardSelected);
    connect(cardSelector, &CardSelectorWidget::onError, this, [this](const QString& error) { onError(error); });

    uihelper::setStyleProperty(ui->recycleCardsHeader, "dialog-header", QStringLiteral("h1"), true);
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    initTable();
}

void RecycleDialog::initTable()
{
    using Field = core::AbstractFieldColumn;
    const auto format =
        common::CardDisplayFormat(settingsCache->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
    tableModel = new core::EntityModel(
        entityManager,
        {new core::RelatedEntityFieldColumn(tr("Card owner"), db::User::DisplayName,
                                            Field::LocalizedStringDisplay(QStringLiteral("Display name")),
                                            &db::Card::getUser<0>, tr("No owner"), this),
         new core::EntityFieldColumn(tr("Number"), db::Card::Number, Field::CardNumberDisplay(format), this),
         new core::RelatedEntityFieldColumn(tr("Kind"), db::CardType::Kind, Field::EnumDisplay<db::CardTypeKind>(),
                                            &db::Card::getCardType<0>, tr("No kind"), this),
         new core::RelatedEntityFieldColumn(tr("Function"), db::CardType::Function,
                                            Field::EnumDisplay<db::CardTypeFunction>(), &db::Card::getCardType<0>,
                                            tr("No function"), this),
         new core::EntityFieldColumn(tr("Valid to"), db::Card::ValidTo, Field::DateTimeDisplay(), this),
         new core::EmptyColumn(tr("Operations"), this)},
        this);
    uihelper::initializeTable(ui->tableView, tableModel, false);
    ui->tableView->setSelectionMode(QAbstractItemView::NoSelection);

    auto* removeButton = new core::ButtonDelegateWidget(uihelper::Delete, core::ButtonDelegateWidget::Push, this);
    removeButton->setTooltip(tr("Remove"));
    connect(removeButton, &core::ButtonDelegateWidget::clicked, this, &RecycleDialog::onRemoveOperationCalled);
    auto* delegate = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {removeButton}}}, this);
    ui->tableView->setItemDelegateForColumn(OperationsColumn, delegate);
}

// Recycling takes no editing lock: the service changes the cards.
void RecycleDialog::addLocks() {}

QPair<QString, QString> RecycleDialog::refusalOf(const db::Card& card) const
{
    const auto owner = card.getUser(Current);
    const auto type = card.getCardType(Current);
    const QPair<QString, QString> unknown{tr("Cannot recycle card"), tr("This card is unknown.")};
    if (!type)
        return unknown;
    const auto function = type->getFunction();
    const bool special =
        function == db::CardTypeFunction::EmergencyCard || function == db::CardTypeFunction::DisasterCard;
    if (special || (owner && !owner->getIsGuest() && !isGuestOrTemporary(function)))
        return {tr("Can't recycle card"), tr("This card is not a guest card or temporary card!")};
    if (!owner)
        return unknown;
    return {};
}

void RecycleDialog::warn(const QString& title, const QString& text)
{
    if (cardSelector)
        cardSelector->handleMessageBoxIsActive(true);
    ModalMessageBox::exec({QMessageBox::Warning, this, title, text, QMessageBox::Ok, QMessageBox::Ok});
    if (cardSelector)
        cardSelector->handleMessageBoxIsActive(false);
}

void RecycleDialog::cardSelected(std::shared_ptr<db::Card> card)
{
    if (!card || !tableModel)
        return;
    if (tableModel->indexOfEntity(card).isValid()) {
        warn(tr("Card already recycled"), tr("This card has already been recycled recently."));
        return;
    }
    const auto refusal = refusalOf(*card);
    if (!refusal.first.isEmpty()) {
        warn(refusal.first, refusal.second);
        return;
    }
    const QModelIndex added = tableModel->addEntity(card);
    const QModelIndex row = tableModel->indexOfEntity(card);
    ui->tableView->openPersistentEditor(tableModel->index((row.isValid() ? row : added).row(), OperationsColumn));
}

void RecycleDialog::onRemoveOperationCalled(const QModelIndex& index)
{
    core::EntityModelItem* item = tableModel->item(index);
    const auto card = item ? std::dynamic_pointer_cast<db::Card>(item->entity()) : nullptr;
    if (card)
        tableModel->removeEntity(card);
}

DialogBase::TaskPtr RecycleDialog::persist()
{
    const bool deactivate = ui->deactivateGuestsCheckBox->isChecked();
    QList<int> cards;
    QList<int> guests;
    for (int row = 0; row < tableModel->rowCount(); ++row) {
        const auto card = std::dynamic_pointer_cast<db::Card>(tableModel->getEntity(tableModel->index(row, 0)));
        if (!card)
            continue;
        cards << card->getId();
        const auto owner = card->getUser(Current);
        if (deactivate && owner && owner->getIsGuest())
            guests << owner->getId();
    }
    // Without the upload right nothing is uploaded at once, whatever is stored.
    const bool upload = recycleMayUpload(*authContext) && ui->cbxUploadImmediately->isChecked();
    if (recycleMayUpload(*authContext))
        settings.setValue(ImmediateUploadSettingsKey, ui->cbxUploadImmediately->isChecked());
    const auto caller = authContext->getCallerContext();
    const TaskPtr recycling =
        monitorService->recycleCards(cards, caller, upload, upload ? ACUHelper::getImmediateUploadCallback() : nullptr);
    if (guests.isEmpty())
        return recycling;
    const TaskPtr deactivation = usersService->activateUsers(
        guests, false, caller, upload, upload ? ACUHelper::getImmediateUploadCallback() : nullptr);
    return getTaskService()->createSequence({recycling, deactivation});
}

QLabel* RecycleDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
