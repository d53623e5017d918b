/*
 * Looks up one card through the users service and shows what is known about it and its owner. A
 * selection in the card selector reaches onCardSelected, whose answer onCardDataLoaded puts into
 * the entity manager; the show methods then fill the card, owner and season ticket panels from
 * there. Page 0 of the stacked widget holds these details, page 1 stands in when there is no card
 * to tell about. The last selected card is remembered, so a change signal can repeat the same
 * lookup. A privilege read once in initUi decides how much of the owner is shown.
 */
#include "users/CardQueryDialog.h"
#include "ui_CardQueryDialog.h"

#include "text/ModalMessageBox.h"
#include "helpers/imagehelper.h"
#include "helpers/uihelper.h"
#include "models/columns/EnumDescription.h"
#include "session/IAuthContext.h"
#include "ui/ReloadOnChange.h"
#include "openers/monitoringhelper.h"
#include "ui/UIFactory.h"
#include "widgets/CardSelectorWidget.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/PlaceholderTutorial.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ICardListPage.h"
#include "sarvik/common/ui/IMonitoringWidget.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/EventCode.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"

#include <QCoreApplication>
#include <QDialogButtonBox>

namespace sarvik::client {

using db::CardStatusState;
using db::CardTypeFunction;

namespace {

// Two different pictures: this one tells that a photo exists but could not be fetched, the next
// one that there is no photo or that the operator may not see it.
const QString PhotoFailedPicture = QStringLiteral(":/images/monitor/no_profile_picture.png");
const QString NoPhotoPicture = QStringLiteral(":/images/blank_user.png");

// An invalid QDateTime formats to an empty string, so callers may pass QDateTime() for a missing
// relation and the date field simply stays blank.
QString dateOf(const QDateTime& when)
{
    return when.toString(common::DateTimeFormats::defaultDateTimeFormat);
}

// Emergency, master and disaster cards: nobody's personal card.
bool isSpecial(CardTypeFunction function)
{
    return function == CardTypeFunction::EmergencyCard || function == CardTypeFunction::MasterCard
        || function == CardTypeFunction::DisasterCard;
}

} // namespace

// The event codes and the selector's services are filled in the initializer list. Session members
// such as settingsCache and authContext come from the base, which is constructed first, so they
// can be read here.
CardQueryDialog::CardQueryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IUsersAPIService> usersService,
                                 std::shared_ptr<common::IUploadFileService> uploadFileService,
                                 std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                 std::shared_ptr<common::IGetCardService> getCardService,
                                 std::shared_ptr<common::ISerialPortService> serialPortService)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::CardQueryDialog),
      usersService(std::move(usersService)), uploadFileService(std::move(uploadFileService)),
      entitySignalService(std::move(entitySignalService)), ticketEventCodes{int(db::EventCode::Event140),
                                                                            int(db::EventCode::Event141)},
      cardSelectorServices{
          getTaskService(), settingsCache,       std::move(getCardService), std::move(serialPortService),
          authContext,      adminPreferenceCache}
{
    // The parameter of the same name has been moved from by now, so the member has to be reached
    // through this->. The same holds for entitySignalService below, which may be null: the dialog
    // then works without repeating lookups on changes.
    Q_ASSERT(this->usersService);
    signalObject();
    // Any change to the people, cards and tickets shown looks the card up again.
    if (this->entitySignalService)
        lifecycle
            .reloadOnChange(*this->entitySignalService,
                            [this] {
                                // currentCard is null until the first selection, and a change
                                // arriving before that has nothing to look up.
                                if (currentCard)
                                    onCardSelected(currentCard);
                            })
            .setDelay(0)
            .follow({db::EntityType::User, db::EntityType::Card, db::EntityType::TicketRule},
                    common::EntityChange::Updated)
            .followRelation({db::RelationType::CardUserRelation, db::RelationType::TicketRuleUsersRelation});
}

// The form class is only forward declared in the header, so it has to be deleted here, where its
// full definition is included.
CardQueryDialog::~CardQueryDialog()
{
    delete ui;
}

// Nothing is read on opening, since no card is chosen yet. The empty task is still passed through
// listenThenRead when reloading is set up, so that listening for changes starts with the dialog.
DialogBase::TaskPtr CardQueryDialog::loadData()
{
    const TaskPtr read = getTaskService()->createNoOpTask();
    return lifecycle.reloads() ? lifecycle.reloads()->listenThenRead(read) : read;
}

// The dialog changes no data, so saving is an empty task.
DialogBase::TaskPtr CardQueryDialog::persist()
{
    return getTaskService()->createNoOpTask();
}

// The order matters: setupUi creates the widgets used by everything below, and
// canSeePersonalDetails must be known before initCardSelector, which reads it. The height is taken
// last, after the ticket frame and the last use label are hidden.
void CardQueryDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->titleLabel, ui->basicInfoLabel, ui->cardInfoLabel, ui->ticketInformationHeader,
                                ui->lastUseLabel, ui->usesLeftLabel},
                               "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->firstNameHeader, ui->lastNameHeader, ui->displayNameHeader, ui->jobTitleHeader,
                                ui->accessGroupHeader, ui->departmentHeader, ui->issuedByHeader, ui->cardTypeHeader,
                                ui->statusHeader, ui->issuedOnHeader},
                               "dialog-header", QStringLiteral("h3"));
    ui->lastUseLabel->setStyleSheet(QStringLiteral("QLabel {color: #ff0000;}"));
    connect(ui->closeButtonBox, &QDialogButtonBox::rejected, this, &CardQueryDialog::reject);
    connect(ui->closeButtonBox, &QDialogButtonBox::accepted, this, &CardQueryDialog::accept);

    // Start on the page without details; a successful lookup switches to page 0.
    ui->stackedWidget->setCurrentIndex(1);
    ui->ticketFrame->hide();
    ui->lastUseLabel->hide();
    canSeePersonalDetails = authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                                          db::AdminPrivilegeAccessLevel::ReadAccess);
    initCardSelector();
    resize(width(), minimumSizeHint().height());
}

void CardQueryDialog::initCardSelector()
{
    cardSelector = new CardSelectorWidget(cardSelectorServices, entityManager, snapshotEntityManager, this, this, true,
                                          false, true);
    selectCardPlaceholder = new PlaceholderTutorial(tr("Select a card"), QString(), this);
    cardSelector->setActionTitle(tr("Get information about a card and its owner."));
    // Read access to either the users page or the card list is enough to query a card. An operator
    // with the card list alone can use the selector, but job, access group, department and photo
    // stay withheld because canSeePersonalDetails is false.
    const bool mayRead = canSeePersonalDetails
        || authContext->requirePrivilege(common::Privilege::of<common::ICardListPage>(),
                                         db::AdminPrivilegeAccessLevel::ReadAccess);
    cardSelector->setEnabled(mayRead);
    connect(cardSelector, &CardSelectorWidget::onCardSelected, this, &CardQueryDialog::onCardSelected);
    connect(cardSelector, &CardSelectorWidget::onCardSelectedWithRelations, this,
            &CardQueryDialog::onCardSelectedWithRelations);
    connect(cardSelector, &CardSelectorWidget::onCardDeselected, this, &CardQueryDialog::onCardDeselected);
    connect(cardSelector, &CardSelectorWidget::onError, this, &CardQueryDialog::onCardError);
    ui->cardSelectorWrapper->layout()->addWidget(cardSelector);
    selectCardPlaceholder->hide();
    ui->cardSelectorWrapper->layout()->addWidget(selectCardPlaceholder);
}

// Starts the lookup and returns at once; the panels change when the answer arrives. It also serves
// as the repeat after a change signal, which passes currentCard back in, so it must stay harmless
// to call again with the same card.
void CardQueryDialog::onCardSelected(std::shared_ptr<db::Card> card)
{
    if (!card)
        return;
    // Remembered before the request, so that a change noticed while the answer is on its way
    // already refers to this card.
    currentCard = card;
    const auto task = usersService->getUserForCardQueryDialog(card->getId(), authContext->getCallerContext());
    // Both handlers are attached before the task is started, so neither a quick answer nor a quick
    // failure is missed. Any failure of the request is reported as an unknown card.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { onCardDataLoaded(data); });
    task->onFailed(this, [this](TaskPtr) { showUnknownCard(); });
    // A change noticed while the card is looked up looks it up once more afterwards.
    if (lifecycle.reloads()) {
        lifecycle.reloads()->runInBackground(task);
        return;
    }
    // Without change tracking the dialog manages the task itself; CancelOnExit ties it to the
    // dialog's life.
    addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    task->runUnmanaged();
}

// Nothing is taken from the data set of this signal: the panels are built from the users service's
// answer to onCardSelected.
void CardQueryDialog::onCardSelectedWithRelations(std::shared_ptr<common::DataSet>) {}

void CardQueryDialog::onCardDeselected(std::shared_ptr<db::Card>)
{
    ui->stackedWidget->setCurrentIndex(1);
    ui->ticketFrame->hide();
}

void CardQueryDialog::onCardError(const QString& error)
{
    onError(error);
}

// Shared by a failed request and by an answer without usable card data. The page is switched
// before the box opens, so the details of an earlier card do not stand behind the warning.
void CardQueryDialog::showUnknownCard()
{
    ui->stackedWidget->setCurrentIndex(1);
    ui->ticketFrame->hide();
    ModalMessageBox::exec({QMessageBox::Warning, this, tr("Unknown card"),
                           tr("This card is unused or not in the database."), QMessageBox::Ok, QMessageBox::NoButton});
}

// Decides which panels the answer can fill. It checks card, status and type once, and
// showCardInformation relies on that check when it reads them without testing again.
void CardQueryDialog::onCardDataLoaded(const std::shared_ptr<common::DataSet>& data)
{
    // The manager is emptied first because the code below takes the first user and the first card
    // it finds; leftovers of an earlier lookup could otherwise be picked. Null data leaves it
    // empty, which ends in the unknown card message.
    entityManager->clear();
    entityManager->setAsOwnerOfEntities(true);
    if (data)
        entityManager->loadData(data);
    const auto users = entityManager->getAll<db::User>(Current);
    // A missing user is a normal case, for example a card that was never handed out, and is passed
    // on as null.
    const auto user = users.isEmpty() ? nullptr : users.first();
    const auto cards = entityManager->getAll<db::Card>(Current);
    const auto card = cards.isEmpty() ? nullptr : cards.first();
    // What the panels are built from; without it nothing can be told.
    if (!card || !card->getStatus(Current) || !card->getCardType(Current)) {
        showUnknownCard();
        return;
    }
    const CardStatusState state = card->getStatus(Current)->getState();
    const CardTypeFunction function = card->getCardType(Current)->getFunction();
    showCardInformation(user, card);
    // An unused card without any last owner gets a message instead of panels. An unused card that
    // still has a user goes on, and that user is shown as the last one.
    if (!user && state == CardStatusState::Unused) {
        ui->stackedWidget->setCurrentIndex(1);
        ui->ticketFrame->hide();
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Unused card"), tr("This card is not currently used"),
                               QMessageBox::Ok, QMessageBox::NoButton});
        return;
    }
    ui->stackedWidget->setCurrentIndex(0);
    // Without an owner there is nobody to show: no earlier card's owner stays.
    const bool showOwner = user && !(state != CardStatusState::Unused && isSpecial(function));
    ui->personalInfoWrapper->setVisible(showOwner);
    if (showOwner)
        showPersonalInformation(user);
    // All three are needed: a user, a ticket rule for him and a season ticket card. Otherwise the
    // frame is hidden, since an earlier card may have left it open.
    if (user && user->getTicketRule(Current) && function == CardTypeFunction::SeasonTicket)
        showSeasonalTicketInformation(user, card);
    else
        ui->ticketFrame->hide();
}

// Fills the card panel for any state. The user may be null, but the card must have a status and a
// type. The <1> getters give a pair of the entity and its relation; the relation carries the dates
// and is tested for null before use.
void CardQueryDialog::showCardInformation(const std::shared_ptr<db::User>& user, const std::shared_ptr<db::Card>& card)
{
    const auto status = card->getStatus<1>(Current);
    const auto type = card->getCardType<1>(Current);
    const CardStatusState state = status.first->getState();
    const CardTypeFunction function = type.first->getFunction();
    ui->statusText->setText(core::translatedDescription(state));
    // An unused card is labelled as such instead of by its stored type.
    if (state == CardStatusState::Unused) {
        ui->cardTypeText->setText(tr("Unused"));
    } else {
        // The type text may gain a name in brackets. A visitor card or season ticket takes the
        // user's guest type, a disaster card the plan it triggers: a guest type named Press gives
        // the type followed by (Press). Other functions, or a missing name source, leave the text
        // bare.
        QString text = core::translatedDescription(function);
        const auto guestType = user ? user->getGuestType(Current) : nullptr;
        const auto plan = type.first->getDisasterPlanToTrigger(Current);
        if ((function == CardTypeFunction::VisitorCard || function == CardTypeFunction::SeasonTicket) && guestType)
            text += QStringLiteral(" (") + tr(qPrintable(guestType->getName())) + QLatin1Char(')');
        else if (function == CardTypeFunction::DisasterCard && plan)
            text += QStringLiteral(" (") + tr(qPrintable(plan->getName())) + QLatin1Char(')');
        ui->cardTypeText->setText(text);
    }
    // Hidden first, because an active card never shows it again below and the note of an earlier
    // lost card would otherwise remain.
    ui->lastUseLabel->hide();
    // Sets the date header in every case, but shows the note about the last user only when there
    // is one. Used by the three states in which the card is not in active use.
    const auto lastUser = [this, &user](const QString& note, const QString& header) {
        if (user) {
            ui->lastUseLabel->setText(note);
            ui->lastUseLabel->show();
        }
        ui->issuedOnHeader->setText(header);
    };
    const QDateTime statusSince = status.second ? status.second->getHistoricValidFrom() : QDateTime();
    switch (state) {
    case CardStatusState::Active: {
        ui->issuedOnHeader->setText(tr("Issued on"));
        const auto held = card->getUser<1>(Current);
        // The date of the handover counts only while the link to the user is still open. With no
        // user, or a link that has ended, the date at which the card got its type is taken
        // instead, and with neither relation the field is blank.
        const bool openLink = user && held.first && held.second && !held.second->isHistoricEnded();
        const QDateTime since = openLink ? held.second->getHistoricValidFrom()
                                         : (type.second ? type.second->getHistoricValidFrom() : QDateTime());
        ui->issuedOnText->setText(dateOf(since));
        break;
    }
    // For lost, inactive and unused cards the date is the start of the status itself, not the
    // handover to the user.
    case CardStatusState::Lost:
        lastUser(tr("This card is marked as lost. This is the last user it was assigned to."), tr("Marked as lost on"));
        ui->issuedOnText->setText(dateOf(statusSince));
        break;
    case CardStatusState::Inactive:
        lastUser(tr("This card is inactive. This is the last user it was assigned to."), tr("Inactive since"));
        ui->issuedOnText->setText(dateOf(statusSince));
        break;
    case CardStatusState::Unused:
        lastUser(tr("This card is unused. This is the last user it was assigned to."), tr("Unused since"));
        ui->issuedOnText->setText(dateOf(statusSince));
        break;
    default:
        break;
    }
    // Header and text are shown or hidden together, so a card without an issuer leaves no lone
    // heading and no name from an earlier card.
    const auto issuer = card->getIssuer(Current);
    ui->issuedByHeader->setVisible(bool(issuer));
    ui->issuedByText->setVisible(bool(issuer));
    if (issuer)
        ui->issuedByText->setText(issuer->getFullName());
}

void CardQueryDialog::showPersonalInformation(const std::shared_ptr<db::User>& user)
{
    if (!user)
        return;
    ui->firstNameText->setText(user->getFirstName());
    ui->lastNameText->setText(user->getLastName());
    const QString displayName = common::Localizer::localize(user->getDisplayName(), QStringLiteral("Visitors"));
    ui->displayNameText->setText(QCoreApplication::translate("Display name", qPrintable(displayName)));
    // Guests have no job, access group and department block; for them its labels are neither shown
    // nor updated.
    ui->jobWrapper->setVisible(!user->getIsGuest());
    if (!user->getIsGuest()) {
        if (canSeePersonalDetails) {
            const auto group = user->getAccessGroup(Current);
            const auto department = user->getDepartment(Current);
            ui->jobTitleText->setText(user->getJobTitle().isEmpty() ? tr("Not set") : user->getJobTitle());
            ui->accessGroupText->setText(group ? group->getName() : tr("Unassigned"));
            ui->departmentText->setText(department ? department->getName() : tr("Unassigned"));
        } else {
            // The values are replaced by a visible mark, so that an operator without the privilege
            // can tell withheld details from unset ones, which read Not set or Unassigned.
            for (QLabel* label : {ui->jobTitleText, ui->accessGroupText, ui->departmentText})
                label->setText(tr("(Hidden)"));
        }
    }
    // The privilege is tested before the picture is requested, so no photo is fetched for an
    // operator who may not see it.
    if (user->getPhotoUrl().isEmpty() || !canSeePersonalDetails) {
        ui->imageLabel->setImage(QPixmap(NoPhotoPicture));
        return;
    }
    // The picture arrives later; the label changes in one of the two handlers, which are attached
    // before the task runs. The spinner is handed to the task to cover the label meanwhile.
    const auto photo = imagehelper::getUserPixmap(getTaskService(), user, uploadFileService);
    photo->onFinished(this, [this](QPixmap picture) { ui->imageLabel->setImage(picture); });
    photo->onFailed(this, [this](TaskPtr) { ui->imageLabel->setImage(QPixmap(PhotoFailedPicture)); });
    photo->addMaintainedObject(
        makeOverlaySpinnerOn(ui->imageLabel, true, QCoreApplication::translate("QObject", "Please wait..."), false),
        true);
    addManagedTaskBase(photo, true, qorb::common::CancelOnExit);
    photo->runUnmanaged();
}

// The ticket's passages since the card was handed over, in the monitoring
// list; made on the first season ticket shown, then kept for later ones.
void CardQueryDialog::showSeasonalTicketInformation(const std::shared_ptr<db::User>& user,
                                                    const std::shared_ptr<db::Card>& card)
{
    const auto ticket = user->getTicketRule<1>(Current);
    if (!ticket.first)
        return;
    ui->ticketFrame->show();
    // Without a relation the remaining count is taken as 0. With 3 entries left of a limit of 10
    // the label reads 3/10.
    const int remaining = ticket.second ? ticket.second->getRemainingEntryCount() : 0;
    ui->usesLeftLabel->setText(tr("Uses remaining: %1/%2").arg(remaining).arg(ticket.first->getEntryLimit()));

    const auto held = card->getUser<1>(Current);
    // The list begins at the handover of this card; a missing relation gives an invalid date.
    const QDateTime since = held.second ? held.second->getHistoricValidFrom() : QDateTime();
    if (passages) {
        const QList<int> shown = passages->getFilterUserIds();
        // The filters are set again only if the list shows another user, so a repeated lookup
        // after a change signal leaves the list as it is.
        if (shown.isEmpty() || shown.first() != user->getId()) {
            passages->setFilterUserIds({user->getId()});
            passages->setFromDateTime(since);
        }
        return;
    }
    common::IMonitoringWidget::IDParameters ids;
    ids.userIds = {user->getId()};
    ids.eventCodes = ticketEventCodes;
    // From here on passages is set, so later season tickets take the branch above instead of
    // embedding a second list in the same layout.
    passages = monitoringhelper::embedPassiveList(this, this, ui->ticketInformationWrapper->layout(), ids, 10, since);
}

} // namespace sarvik::client
