/*
 * Hands out cards to a queue of user ids, one card per user. Loading fills the entity manager, and
 * the form then drops ids with no current user. Each card the selector reads is queued to
 * cardSelected, which checks it against the table and mayAssign, changes the entities in memory
 * and takes the front user off the queue. Nothing reaches the server until persist gathers the
 * changes from the entity manager and sends them in one call. The table model doubles as the
 * record of cards already handed out.
 */
#include "users/BatchCardAssignDialog.h"

#include "ui_BatchCardAssignDialog.h"

#include "users/CardAssignmentChanges.h"
#include "users/UsersEditAccess.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/AsyncMessageBox.h"
#include "helpers/CardHelper.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CardsToRecycleModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "widgets/CardSelectorWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/User.h"

#include <QPushButton>
#include <QRegularExpression>

namespace sarvik::client {

namespace {

// Decides both whether the upload checkbox is shown and whether persist honours it, so the two
// cannot disagree about the required access level.
bool mayUpload(const core::IAuthContext& auth)
{
    return auth.requirePrivilege(common::Privilege::of<common::IUploadPage>(),
                                 db::AdminPrivilegeAccessLevel::FullAccess);
}

} // namespace

// Members are initialised in the order the class declares them: total reads remainingUsers and
// must stay declared after it. The selector services take the task service from getTaskService(),
// because the parameter has already been moved into the base.
BatchCardAssignDialog::BatchCardAssignDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             std::shared_ptr<common::IUsersAPIService> usersService,
                                             std::shared_ptr<common::IGetCardService> getCardService,
                                             std::shared_ptr<common::ISerialPortService> serialPortService,
                                             QList<int> userIds)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), usersService(std::move(usersService)),
      remainingUsers(std::move(userIds)), total(remainingUsers.size()),
      ui(new Ui::BatchCardAssignDialog), cardSelectorServices{getTaskService(),
                                                              settingsCache,
                                                              std::move(getCardService),
                                                              std::move(serialPortService),
                                                              authContext,
                                                              adminPreferenceCache}
{
    // The constructor parameter of the same name has been moved from by now, so the check has to
    // go through this.
    Q_ASSERT(this->usersService);
    signalObject();
    if (!UsersEditAccess::mayEdit(authContext))
        setUnauthorized();
}

BatchCardAssignDialog::~BatchCardAssignDialog()
{
    delete ui;
}

DialogBase::TaskPtr BatchCardAssignDialog::loadData()
{
    // The ids go out as they were passed in; initUi later drops those for which no current user
    // came back.
    const auto task = usersService->getDataForBatchCardAssignDialog(remainingUsers);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        // Copied only after loadData, so that the snapshot starts from the same entities as the
        // working manager.
        snapshotEntityManager->copyData(entityManager, false);
    });
    return task;
}

void BatchCardAssignDialog::initUi()
{
    // A user the data lack (ended meanwhile) gets no card.
    remainingUsers.erase(std::remove_if(remainingUsers.begin(), remainingUsers.end(),
                                        [this](int id) { return !entityManager->getById<db::User>(id, Current); }),
                         remainingUsers.end());
    // The form's widgets exist only from here on; everything below, including showProgress,
    // depends on them.
    ui->setupUi(this);
    ui->validationLabel->clear();
    // The last stored choice is restored, and the box starts checked when none was stored. It is
    // set even when hidden, which is why persist tests the right again.
    ui->cbxUploadImmediately->setChecked(settings.value(ImmediateUploadSettingsKey, true).toBool());
    ui->cbxUploadImmediately->setVisible(mayUpload(*authContext));
    uihelper::setStyleProperty({ui->headerLabel, ui->userNameLabel}, "dialog-header", QStringLiteral("h1"));

    cardSelector = new CardSelectorWidget(cardSelectorServices, entityManager, snapshotEntityManager, this,
                                          ui->cardSelectorWrapper, false, false, true);
    ui->cardSelectorWrapper->layout()->addWidget(cardSelector);
    // Continuous reading is wanted only when several users were passed in. It depends on total,
    // not on how many remain after the cleanup above.
    cardSelector->setContinousReading(total > 1);
    // Handled once the selector has finished with the read that brought it.
    connect(cardSelector, &CardSelectorWidget::onCardSelected, this, [this](std::shared_ptr<db::Card> card) {
        QMetaObject::invokeMethod(
            this, [this, card] { cardSelected(card); }, Qt::QueuedConnection);
    });
    connect(cardSelector, &CardSelectorWidget::onError, this, [this](const QString& error) { onError(error); });

    // Until this model exists cardSelected ignores cards, and onUiShown does not close the dialog.
    tableModel = new CardsToRecycleModel(entityManager, settingsCache, authContext, this);
    uihelper::initializeTable(ui->tableView, tableModel, false);
    showProgress();
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    if (remainingUsers.isEmpty()) {
        cardSelector->setEnabled(false);
        // A dialog already on screen gets no later chance through onUiShown, so it is closed from
        // here. The call is queued to let the initialisation finish first.
        if (isVisible())
            QMetaObject::invokeMethod(this, &BatchCardAssignDialog::reject, Qt::QueuedConnection);
    }
}

// Nobody to hand cards to: the dialog closes as soon as it shows.
void BatchCardAssignDialog::onUiShown()
{
    // An empty queue alone is not enough: it is also empty once every user has been served. The
    // table then has rows, and the dialog must stay open so that they can be saved.
    if (isInitialized() && remainingUsers.isEmpty() && tableModel && tableModel->rowCount() == 0)
        QMetaObject::invokeMethod(this, &BatchCardAssignDialog::reject, Qt::QueuedConnection);
}

void BatchCardAssignDialog::addLocks()
{
    const auto write = common::ResourceLockType::Write;
    // Both entity sets are locked for writing, since an assignment changes cards as well as their
    // relation to users.
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::User, -1}, write},
                          {{common::LockableResource::EntitySetKind, db::EntityType::Card, -1}, write}});
}

std::shared_ptr<db::User> BatchCardAssignDialog::nextUser() const
{
    // Null when the queue is empty or the manager has no current user with the front id; callers
    // must check.
    return remainingUsers.isEmpty() ? nullptr : entityManager->getById<db::User>(remainingUsers.first(), Current);
}

void BatchCardAssignDialog::showProgress()
{
    // With nobody left the name label keeps its old text; cardSelected hides it. For three users
    // the header reads "Assigning 3 cards, 3 remaining." and, after the first card, "Assigning 3
    // cards, 2 remaining."
    if (const auto user = nextUser())
        ui->userNameLabel->setText(tr("Assign next card to: ") + user->getDisplayName());
    ui->headerLabel->setText(tr("Assigning %1 cards, %2 remaining.").arg(total).arg(remainingUsers.size()));
}

QMessageBox::StandardButton BatchCardAssignDialog::warn(const QString& title, const QString& text,
                                                        QMessageBox::StandardButtons buttons)
{
    return ModalMessageBox::exec({QMessageBox::Warning, this, title, text, buttons, QMessageBox::NoButton});
}

// The owner is looked at first, then the card's function. A card that already belongs to the same
// user raises no question, and one without a type passes the function checks.
bool BatchCardAssignDialog::mayAssign(const db::Card& card, const db::User& user)
{
    const auto owner = card.getUser(Current);
    if (owner && owner->getId() != user.getId()
        && warn(tr("Card already assigned to user"),
                tr("This card is already assigned to %1. It will be reassigned to %2.")
                    .arg(owner->getDisplayName(), user.getDisplayName()),
                QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
        return false;
    const auto type = card.getCardType(Current);
    if (type && type->getFunction() == db::CardTypeFunction::EmergencyCard) {
        warn(tr("Card issue"), QObject::tr("The card is already used as an Emergency card."));
        return false;
    }
    if (type && type->getFunction() == db::CardTypeFunction::DisasterCard) {
        warn(tr("Card issue"), QObject::tr("The card is already used as a Disaster card."));
        return false;
    }
    return true;
}

void BatchCardAssignDialog::cardSelected(std::shared_ptr<db::Card> card)
{
    // The call arrives through the event queue, so the last user may have been served between the
    // read and this point.
    if (!card || remainingUsers.isEmpty() || !tableModel)
        return;
    // Reading the same card twice must not use up the next user, so a card already in the table is
    // turned away before the queue is touched.
    if (tableModel->findEntity(int(db::EntityType::Card), card->getId()).isValid()) {
        warn(tr("Card already assigned"), tr("This card has already been assigned recently."));
        return;
    }
    const auto user = nextUser();
    if (!user || !mayAssign(*card, *user))
        return;
    // The user leaves the queue only after the assignment. Every earlier return keeps the same
    // user at the front, and the operator can simply try another card.
    assign(card, user);
    remainingUsers.removeFirst();
    if (remainingUsers.isEmpty()) {
        ui->userNameLabel->hide();
        cardSelector->setContinousReading(false);
        cardSelector->setEnabled(false);
    }
    showProgress();
}

// The dialog does not look at the user's other cards: the new one is added.
void BatchCardAssignDialog::assign(const std::shared_ptr<db::Card>& card, const std::shared_ptr<db::User>& user)
{
    // The old state is cleared before the new owner and type are set, so that the reset cannot
    // undo them.
    CardHelper::resetCardState(card);
    card->setOrReplaceUser(user, std::make_shared<db::CardUserRelation>());
    const auto type = std::static_pointer_cast<db::CardType>(entityManager->create(db::CardType::type));
    type->setFunction(db::CardTypeFunction::UserCard);
    type->setKind(db::CardTypeKind::Card);
    // Only what the manager holds as persisted reaches the data set.
    if (entityManager->getResultsToBeCached())
        type->persist();
    // The card gets a type entity of its own instead of sharing one, with its function and kind
    // set before it is attached.
    card->setOrReplaceCardType(type, std::make_shared<db::CardCardTypeRelation>());
    // A null date on both ends means that the card carries no validity limits.
    card->setValidFrom(QDateTime());
    card->setValidTo(QDateTime());
    // Besides showing the card, this is what makes the duplicate check in cardSelected find it
    // later.
    tableModel->addCard(card);
}

DialogBase::TaskPtr BatchCardAssignDialog::persist()
{
    const auto changes = CardAssignmentChanges::gatherBatchAssignment(*entityManager);
    // Without the upload right nothing is uploaded at once, whatever is stored.
    const bool upload = mayUpload(*authContext) && ui->cbxUploadImmediately->isChecked();
    // The choice is remembered only for those who can see the box; otherwise a hidden checkbox
    // would overwrite the stored setting.
    if (mayUpload(*authContext))
        settings.setValue(ImmediateUploadSettingsKey, ui->cbxUploadImmediately->isChecked());
    return usersService->saveDataForEditUserDialog(changes, std::nullopt, authContext->getCallerContext(), upload,
                                                   upload ? ACUHelper::getImmediateUploadCallback() : nullptr, false);
}

// The users service names a refused card by its number in brackets.
void BatchCardAssignDialog::handleSaveDataFailure(TaskPtr task)
{
    // Only error codes 1 and 2 get a message of their own here; anything else, including a failure
    // without an API error, goes to the base.
    const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
    if (!error || (error->first != 1 && error->first != 2)) {
        DialogBase::handleSaveDataFailure(task);
        return;
    }
    // Finds the first brackets that hold digits only: "Card [123] of [45]" yields 123, while
    // "[abc]" is passed over. Without a match the message says "(Unknown)".
    static const QRegularExpression bracketed(QStringLiteral(".*?\\[(\\d+)]"));
    const auto match = bracketed.match(error->second);
    const QString number = match.hasMatch()
        ? CardHelper::defaultFormattedFromNumber(settingsCache, authContext, match.captured(1).toULongLong())
        : tr("(Unknown)");
    if (error->first == 1)
        AsyncMessageBox::warning(nullptr, tr("Card is replaced"),
                                 tr("Cannot change the owner of a replaced card. Card number: %1").arg(number),
                                 QMessageBox::Ok, QMessageBox::NoButton);
    else
        AsyncMessageBox::warning(nullptr, tr("Emergency card"),
                                 tr("Cannot publish an emergency card. Card number: %1").arg(number), QMessageBox::Ok,
                                 QMessageBox::NoButton);
    // The base handler is not called for these two codes, so the page action waiting on the save
    // is cancelled here.
    mainWindow->cancelDeferredPageAction();
}

QLabel* BatchCardAssignDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
