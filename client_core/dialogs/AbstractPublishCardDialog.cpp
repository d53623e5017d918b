/*
 * Drives the dialog that publishes a card to a visitor or a temporary card to a user, from loading
 * to the save request. The entity store holds the loaded data; picking a person refills it, and
 * the card rows, guest type and ticket rule then change the objects in it directly. Beside the
 * store, lists of added and removed card ids and the selected and recycled cards record what the
 * operator did. On accept, the checks run first, then persist() writes form and rows into the
 * store and builds a sequence of tasks: escort, recycling, save, upload. The lists and card
 * members must therefore stay in step with the rows, because the save reads them all.
 */
#include "dialogs/AbstractPublishCardDialog.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/ACUHelper.h"
#include "text/AsyncMessageBox.h"
#include "helpers/CardHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/NamingHelper.h"
#include "helpers/imagehelper.h"
#include "models/EntityModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "dialogs/PhotoChoice.h"
#include "dialogs/PublishCardChangeSet.h"
#include "dialogs/PublishCardChecks.h"
#include "dialogs/PublishCardLoading.h"
#include "dialogs/PublishCardSaveErrors.h"
#include "ui/UIFactory.h"
#include "widgets/CardSelectorWidget.h"
#include "widgets/CurrentCardRow.h"
#include "widgets/CurrentCardsHeader.h"
#include "widgets/GuestTypeSelectorComboBox.h"
#include "widgets/ImageLabel.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "widgets/PlaceholderTutorial.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardReplacementRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"

#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace sarvik::client {

namespace {

constexpr int PersistentIdWaitMs = 5000;
constexpr qint64 SecondsPerHour = 3600;
// Validity when no guest type is known: 36000 seconds is ten hours, so a card read at 08:00 runs
// until 18:00.
constexpr qint64 NoGuestTypeSeconds = 36000;
constexpr int TemporaryCardDays = 1;

common::Privilege pagePrivilege(const char* page)
{
    return common::Privilege::fromKey(QLatin1String(page));
}

// Drops seconds and milliseconds, so 14:37:52 becomes 14:37:00. The argument is a copy, so the
// caller's time stays as it was.
QDateTime toTheMinute(QDateTime time)
{
    time.setTime(QTime(time.time().hour(), time.time().minute()));
    return time;
}

// Valid-to from a guest type's default validity in hours; -1 is unlimited.
QDateTime validToFor(const QDateTime& from, const std::shared_ptr<db::GuestType>& guestType)
{
    if (!guestType)
        return from.addSecs(NoGuestTypeSeconds);
    const int hours = guestType->getDefaultValidityHours();
    // The null date stands for unlimited, so callers must test it with isNull() before doing
    // arithmetic. Otherwise the hours are added as seconds: 24 gives 24 * 3600 = 86400.
    // SecondsPerHour is a qint64, which keeps a large hour count from overflowing int.
    return hours == -1 ? QDateTime() : from.addSecs(hours * SecondsPerHour);
}

} // namespace

const QString AbstractPublishCardDialog::guestTypeParam = QStringLiteral("guestTypeId");
const QString AbstractPublishCardDialog::SendEmailSettingsKey = QStringLiteral("SendEmail");
const QString AbstractPublishCardDialog::SendQRCodeSettingsKey = QStringLiteral("SendQRCode");
const QString AbstractPublishCardDialog::DefaultGuestTypeSettingsKey = QStringLiteral("defaultGuestType");

// The base is built before the members, so cardSelectorServices can ask getTaskService() for the
// service. The taskService parameter has already been moved from by then and must not be used
// there.
AbstractPublishCardDialog::AbstractPublishCardDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                     std::shared_ptr<common::IMonitorAPIService> monitorService,
                                                     std::shared_ptr<common::IUsersAPIService> usersService,
                                                     std::shared_ptr<common::IUploadFileService> uploadFileService,
                                                     std::shared_ptr<common::IUploadAPIService> uploadService,
                                                     std::shared_ptr<common::IGetCardService> getCardService,
                                                     std::shared_ptr<common::ISerialPortService> serialPortService,
                                                     PublishContext context, const QMap<QString, QVariant>& args)
    : DialogBase(std::move(bundle), std::move(taskService), args, nullptr), monitorService(std::move(monitorService)),
      usersService(std::move(usersService)), uploadFileService(std::move(uploadFileService)),
      uploadService(std::move(uploadService)), publishContext(context),
      loadedData(std::make_shared<EntityManager>()), cardSelectorServices{getTaskService(),
                                                                          settingsCache,
                                                                          std::move(getCardService),
                                                                          std::move(serialPortService),
                                                                          authContext,
                                                                          adminPreferenceCache}
{
    signalObject();
    // A guest type given by the caller wins over the remembered one. Without either, the argument
    // becomes 0.
    if (!pageArgs.contains(guestTypeParam))
        pageArgs.insert(guestTypeParam, settings.value(DefaultGuestTypeSettingsKey, 0).toInt());
}

AbstractPublishCardDialog::~AbstractPublishCardDialog() = default;

bool AbstractPublishCardDialog::getSaveAndContinue() const
{
    return saveAndContinue;
}

AbstractPublishCardDialog::PublishContext AbstractPublishCardDialog::getContext() const
{
    return publishContext;
}

void AbstractPublishCardDialog::setGuestTypeFilter(GuestTypeFilter filter)
{
    // Takes effect at the next load: loadData() and onSelectedUserChanged() read the filter, and
    // guest types already in the store are not filtered again here.
    guestTypeFilter = std::move(filter);
}

bool AbstractPublishCardDialog::isVisitorContext() const
{
    return publishContext != PublishContext::TemporaryCard;
}

bool AbstractPublishCardDialog::mayPublish() const
{
    // Full access to either of the two pages is enough; lesser access to both is not.
    const auto write = db::AdminPrivilegeAccessLevel::FullAccess;
    return authContext->requirePrivilege(pagePrivilege("IGuestSettingsPage"), write)
        || authContext->requirePrivilege(pagePrivilege("IPublishCardsPage"), write);
}

// Orders by a tuple, where false sorts before true: typed cards first, user cards ahead of the
// other functions, then function, number and id. A user card numbered 200 thus comes before a
// visitor card numbered 100. Numbers compare as text, so "10" precedes "9", and the id settles
// equal numbers.
bool AbstractPublishCardDialog::cardRowLess(const std::shared_ptr<db::Card>& a, const std::shared_ptr<db::Card>& b)
{
    const auto key = [](const std::shared_ptr<db::Card>& card) {
        const auto type = card->getCardType();
        // A card without a type has no function to ask for; 0 fills the slot, and the first tuple
        // element already puts such a card last.
        const int function = type ? int(type->getFunction()) : 0;
        return std::make_tuple(!type, function != int(db::CardTypeFunction::UserCard), function, card->getNumber(),
                               card->getId());
    };
    return key(a) < key(b);
}

// Loading

DialogBase::TaskPtr AbstractPublishCardDialog::loadData()
{
    const PublishCardLoading loading({this, getTaskService(), monitorService, usersService, authContext, entityManager,
                                      loadedData, guestTypeFilter});
    // A missing "userId" argument reads as 0, since toInt() on an invalid variant gives 0.
    return loading.load(publishContext, pageArgs.value(QStringLiteral("userId")).toInt(),
                        {user, loadedGuestType, escorts});
}

void AbstractPublishCardDialog::initModels()
{
    userModel = new core::EntityModel(entityManager, this);
    const bool guests = isVisitorContext();
    QList<std::shared_ptr<db::User>> people;
    for (const auto& each : entityManager->getAll<db::User>(Current)) {
        // Visitor contexts offer guests and the temporary card context offers everybody else.
        // Anonymous users appear in neither.
        if (each->getIsGuest() == guests && !each->getIsAnonymous())
            people << each;
    }
    userModel->addEntities(people);
    companyModel = new core::EntityModel(entityManager, this);
    companyModel->addEntities(entityManager->getAll<db::VisitorCompany>(Current));
    escortModel = new core::EntityModel(entityManager, this);
    for (const auto& escort : qAsConst(escorts))
        escortModel->addAuxItem(escort.first, escort.second);
    // The row with empty text and id -1 lets the operator choose no escort; persist() treats any
    // negative id that way.
    escortModel->addAuxItem({QString()}, -1);
}

void AbstractPublishCardDialog::addLocks()
{
    // The write lock covers the one visitor being edited, so selectedUserId() must already yield
    // that visitor when the locks are collected. The other contexts add no lock here.
    if (publishContext == PublishContext::EditVisitor)
        lockManager.addLock({common::LockableResource::EntityKind, db::EntityType::User, selectedUserId()},
                            common::ResourceLockType::Write);
}

// Swaps the dialog over to another person. Without a valid id the form is emptied and the card
// reader gives way to its placeholder; otherwise the reader is shown at once and the data arrives
// later through the finished callback.
void AbstractPublishCardDialog::onSelectedUserChanged()
{
    const int id = selectedUserId();
    if (id <= 0) {
        user.reset();
        refreshForm();
        if (cardSelector)
            cardSelector->hide();
        if (cardSelectorPlaceholder)
            cardSelectorPlaceholder->show();
        return;
    }
    if (cardSelector) {
        cardSelector->show();
        if (cardSelectorPlaceholder)
            cardSelectorPlaceholder->hide();
    }
    const auto context = authContext->getCallerContext();
    // The id is captured by value, so the lookup at the end is for the person this request was
    // made for.
    const auto finished = [this, id](std::shared_ptr<common::DataSet> data) {
        // What the previous person's form changed goes with him.
        entityManager->copyData(loadedData.get(), true);
        entityManager->loadData(data);
        // The freshly loaded set can bring guest types the filter excludes, so the filter has to
        // run again after each load.
        if (isVisitorContext())
            PublishCardLoading::filterGuestTypes(*entityManager, guestTypeFilter);
        entityManager->snapshotRelations();
        // Looked up after loading, so that user is the store's own object; the edits made through
        // it are then part of what persist() collects from the store.
        user = entityManager->getById<db::User>(id, Current);
        refreshForm();
        emit initUiFinished();
    };
    // Each kind of context has its own request, but both results pass through the same callback
    // and so reach the form in the same way.
    TaskPtr task;
    if (isVisitorContext())
        task = usersService->getDataForEditVisitorDialog(id, context)->onFinished(this, finished);
    else
        task = monitorService->getDataForTemporaryCardDialog(id, context)->onFinished(this, finished);
    runManaged(*this, task, this, qorb::common::WaitOnExit);
}

// Photo

void AbstractPublishCardDialog::loadImage(const QUuid& photoId)
{
    // The callbacks are attached before the task is run, and each asks imageLabel() anew instead
    // of keeping the pointer, because a form may have no label to return.
    const auto task = imagehelper::loadImage(getTaskService(), photoId, uploadFileService);
    ImageLabel* label = imageLabel();
    task->onFinished(this, [this](QImage photo) {
        setImage(photo);
        if (ImageLabel* shown = imageLabel())
            shown->setEnabled(true);
    });
    // A failed load shows the placeholder and enables the label again, so the operator can still
    // pick a photo. This callback does not raise imageChanged, as a failed download is no choice
    // by the operator.
    task->onFailed(this, [this](TaskPtr) {
        setImage(QImage(QStringLiteral(":/images/monitor/no_profile_picture.png")));
        if (ImageLabel* shown = imageLabel())
            shown->setEnabled(true);
    });
    // The label stays disabled while the photo is loading; both callbacks enable it again.
    if (label)
        label->setEnabled(false);
    runManaged(*this, task, label ? static_cast<QWidget*>(label) : this, qorb::common::WaitOnExit);
}

void AbstractPublishCardDialog::refreshUserImage()
{
    // The placeholder is handed over as a null image, so that the chooser does not take it for a
    // photo of the person.
    PhotoChoice::open(this, tr("Manage photo"), imageIsPlaceholder ? QImage() : image,
                      [this](const QImage& picked, bool changed) {
                          // The flag is raised and never lowered here: opening the chooser again
                          // and leaving the picture alone does not undo an earlier change.
                          if (changed)
                              imageChanged = true;
                          setImage(picked);
                      });
}

// Has three results: none while the photo is unchanged, a null image when the placeholder now
// stands in for it, and otherwise the new picture. Callers must test both the optional and the
// image.
std::optional<QImage> AbstractPublishCardDialog::getImage() const
{
    if (!imageChanged)
        return std::nullopt;
    return imageIsPlaceholder ? QImage() : image;
}

// Guest types

QString AbstractPublishCardDialog::makeTypeComboBoxData(const std::shared_ptr<db::GuestType>& guestType,
                                                        const std::shared_ptr<db::TicketRule>& rule) const
{
    return GuestTypeSelectorComboBox::makeTypeComboBoxData(guestType, rule);
}

AbstractPublishCardDialog::TypeChoice AbstractPublishCardDialog::decodeTypeComboBoxData(const QString& data) const
{
    return GuestTypeSelectorComboBox::decodeTypeComboBoxData(data, *entityManager);
}

// Settles the guest type on first use by running the change handler on the current choice. The
// result can still be null, for instance with no user, with a user who is no guest, or when the
// choice decodes to no type.
std::shared_ptr<db::GuestType> AbstractPublishCardDialog::getCurrentGuestType()
{
    if (!currentGuestType)
        onGuestTypeChanged();
    return currentGuestType;
}

void AbstractPublishCardDialog::saveSelectedGuestType()
{
    // Only the two contexts that create or edit a visitor update the default guest type;
    // publishing in another context leaves it alone.
    if (publishContext != PublishContext::NewVisitor && publishContext != PublishContext::EditVisitor)
        return;
    if (const auto guestType = getCurrentGuestType())
        QSettings().setValue(DefaultGuestTypeSettingsKey, guestType->getId());
}

bool AbstractPublishCardDialog::confirmTicketRuleChange()
{
    if (publishContext == PublishContext::NewVisitor)
        return true;
    // Anything but Yes counts as a refusal, including an answer given by closing the box.
    return ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"),
                                  tr("This operation will reset the ticket rule's remaining entries for this user as "
                                     "well as restarting the card's validity.\n Are you sure you want to continue?"),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton})
        == QMessageBox::Yes;
}

// Brings the user, the ticket rule and the rows in line with the chosen guest type. It also runs
// from addCardRow() and getCurrentGuestType(), so it has to cope with being called when the choice
// has not changed.
void AbstractPublishCardDialog::onGuestTypeChanged()
{
    // Only a guest takes a guest type; without one nothing changes.
    if (!user || !user->getIsGuest())
        return;
    const auto [guestType, rule] = decodeTypeComboBoxData(guestTypeData().toString());
    if (!guestType)
        return;
    const int index = guestTypeIndex();
    // Asks only when the current type has ticket rules, the new choice carries one, and the choice
    // really moved. The index -1 means no choice was recorded yet, which keeps the first run
    // silent.
    const bool confirm = currentGuestType && currentGuestType->getTicketRuleCount() > 0 && rule
        && previousGuestTypeIndex != -1 && previousGuestTypeIndex != index;
    if (confirm && !confirmTicketRuleChange()) {
        // previousGuestTypeIndex still holds the accepted choice. Going from 2 to 4 and refusing
        // puts 2 back; should that trigger this handler again, index and previous index are both 2
        // and no second question follows.
        setGuestTypeIndex(previousGuestTypeIndex);
        return;
    }
    previousGuestTypeIndex = index;
    const auto held = user->getGuestType();
    if (held != guestType) {
        // The held type is taken off before the new one is set, so the visitor does not keep two.
        if (held)
            user->removeGuestType(held);
        user->setGuestType(guestType, std::make_shared<db::GuestTypeUsersRelation>());
        currentGuestType = guestType;
    } else if (!currentGuestType) {
        // The user already holds the chosen type, but the dialog has not noted it yet, as after
        // loading an existing visitor.
        currentGuestType = guestType;
    }
    // Comparing with the rule already held keeps the remaining entries intact when the handler
    // runs again without a change. Without this test, each added card would refill the count.
    if (user->getTicketRule() != rule) {
        if (rule) {
            setRemainingEntriesVisible(publishContext != PublishContext::NewVisitor);
            auto relation = std::make_shared<db::TicketRuleUsersRelation>();
            // A newly chosen rule starts with its full allowance and no last entry: a limit of 10
            // is shown as "10/10".
            relation->setRemainingEntryCount(rule->getEntryLimit());
            relation->setLastEntry(QDateTime());
            relation->setHistoricValidFrom(QDateTime::currentDateTime());
            user->setOrReplaceTicketRule(rule, relation);
            setRemainingEntriesText(tr("%1/%2").arg(relation->getRemainingEntryCount()).arg(rule->getEntryLimit()));
        } else {
            setRemainingEntriesVisible(false);
            user->clearTicketRule();
        }
    }
    // Runs even if type and rule stayed the same, because a row just added by addCardRow() gets
    // its guest type and validity settings through this call.
    refreshCardRows();
}

// Refills the entries of the ticket rule and restarts the validity of the cards shown, after
// asking. Nothing happens without a user, a rule and its relation.
void AbstractPublishCardDialog::onResetEntriesClicked()
{
    if (!user)
        return;
    const auto [rule, relation] = user->getTicketRule<1>();
    if (!rule || !relation || !confirmTicketRuleChange())
        return;
    // The count is changed on a copy, so the old relation still has its former value when
    // replaceTicketRule() receives both. Writing to the old one would leave the two with the same
    // count.
    auto renewed = std::make_shared<db::TicketRuleUsersRelation>(*relation);
    renewed->setRemainingEntryCount(rule->getEntryLimit());
    user->replaceTicketRule(rule, rule, relation, renewed);
    const auto guestType = currentGuestType;
    for (CurrentCardRow* row : qAsConst(cardRows)) {
        const auto card = row->getCard();
        // Both dates restart from the same moment. With a default validity of 8 hours, a reset at
        // 09:15 gives 17:15; without a guest type the ten hour fallback applies.
        const QDateTime now = QDateTime::currentDateTime();
        card->setValidFrom(now);
        card->setValidTo(validToFor(now, guestType));
        row->refreshValidityFromCard();
        row->setValidityEditable(guestType && guestType->getHasCustomValidity());
    }
    setRemainingEntriesText(tr("%1/%2").arg(renewed->getRemainingEntryCount()).arg(rule->getEntryLimit()));
}

// Card rows

void AbstractPublishCardDialog::addCardRow(std::shared_ptr<db::Card> card, bool newlyAdded)
{
    // Rows are keyed by the card object, not by its number. Callers should pass the store's
    // object, as adoptCard() returns it, or the same card could get a second row.
    if (!card || cardRowsByCard.contains(card))
        return;
    const bool temporary = publishContext == PublishContext::TemporaryCard;
    // A card not saved yet gets dates counted from now. A stored card keeps the dates it arrives
    // with, which a card selection handler may have set just before.
    if (!card->isPersistent()) {
        const QDateTime now = QDateTime::currentDateTime();
        card->setValidFrom(now);
        card->setValidTo(temporary ? now.addDays(TemporaryCardDays) : validToFor(now, currentGuestType));
    }
    // The guest type decides for visitors, and with none known the dates are fixed. For a
    // temporary card it is being newly added that counts.
    const bool validityEditable = temporary ? newlyAdded : currentGuestType && currentGuestType->getHasCustomValidity();
    auto* row = new CurrentCardRow(settingsCache, authContext, card, validityEditable, temporary, this, newlyAdded);
    row->setNewlyAdded(newlyAdded);
    if (temporary) {
        // The start of a temporary card is fixed; its end can be changed just while the card is
        // new.
        row->setValidFromEditable(false);
        row->setValidToEditable(newlyAdded);
    }
    cardRowsByCard.insert(card, row);
    cardRows << row;
    // A card put back after its removal is taken off the removal list and not listed as added. If
    // stored card 7 was marked for recycling and is read again, 7 ends up in neither list, and the
    // two cancel out.
    if (!removedCardIds.removeOne(card->getId()))
        addedCardIds << card->getId();
    addCardRowWidget(row);
    connect(row, &CurrentCardRow::recycleRequested, this, &AbstractPublishCardDialog::onRecycleRequested);
    connect(row, &CurrentCardRow::replaceSelected, this, &AbstractPublishCardDialog::onReplaceCardSelected);
    for (CurrentCardRow* each : qAsConst(cardRows))
        each->onCardRecycled(false);
    // The header is created with the first row and put at position 0, above the rows. The pointer
    // is kept, so later rows do not create another.
    if (!cardsHeader) {
        cardsHeader = new CurrentCardsHeader(this);
        insertCardRowWidget(0, cardsHeader);
    }
    connect(row, &CurrentCardRow::validityChanged, this, [this, row] {
        if (isVisitorContext())
            row->refreshValidityFromCard();
    });
    // Must follow the insertion into cardRows, since the handler reaches the new row by walking
    // that list.
    onGuestTypeChanged();
}

// Takes the card from the user, drops its row and updates the id lists. The card may lack an owner
// or a row; the parts that do not apply are passed over.
void AbstractPublishCardDialog::removeCardRow(const std::shared_ptr<db::Card>& card)
{
    if (user) {
        for (const auto& [held, relation] : user->getCards<1>()) {
            // Matches by number, so the user's card is found even if it is a different object from
            // the one passed in.
            if (held->getNumber() != card->getNumber())
                continue;
            user->removeCard(held, relation);
            if (held->getNumber() == QLatin1String("QR"))
                qrPlaceholderCard.reset();
            break;
        }
    }
    // take() removes the map entry and yields null for a card without a row. The row goes by
    // deleteLater() because this call can come from a signal of that very row, which must outlive
    // its own emission.
    if (CurrentCardRow* row = cardRowsByCard.take(card)) {
        cardRows.removeAll(row);
        row->deleteLater();
    }
    setNoCardsLabelVisible(cardRowsByCard.isEmpty());
    for (CurrentCardRow* each : qAsConst(cardRows))
        each->onCardRecycled(true);
    // A card listed as added just leaves that list, which undoes the addition. Any other card goes
    // to noteRecycled() for the recycling request.
    if (!addedCardIds.removeOne(card->getId()))
        noteRecycled(card);
}

void AbstractPublishCardDialog::clearCardRows()
{
    // Works on a copy of the keys, because removeCardRow() changes the map during the loop.
    const auto cards = cardRowsByCard.keys();
    for (const auto& card : cards)
        removeCardRow(card);
    cardRowsByCard.clear();
    cardRows.clear();
}

// Drops the row widgets alone. Unlike clearCardRows(), it leaves the user's cards and the added
// and removed ids untouched, so nothing gets recycled by it.
void AbstractPublishCardDialog::clearCurrentCards()
{
    for (CurrentCardRow* row : qAsConst(cardRows))
        row->deleteLater();
    cardRowsByCard.clear();
    cardRows.clear();
}

void AbstractPublishCardDialog::refreshCardRows()
{
    // The guest type gives the cards their validity: none, nothing to push.
    if (!currentGuestType)
        return;
    for (CurrentCardRow* row : qAsConst(cardRows)) {
        row->increaseGuestTypeCounter(1);
        row->setSelectedGuestType(currentGuestType);
        const auto card = row->getCard();
        const bool custom = currentGuestType->getHasCustomValidity();
        if (row->isGuestTypeAfterLoad()) {
            // The end is worked out again from the card's own start, not from now: a start at
            // 10:00 with a 4 hour type gives 14:00.
            card->setValidTo(validToFor(card->getValidFrom(), currentGuestType));
            // An unlimited type has no end date to edit, so its rows stay fixed even if the type
            // allows custom validity.
            row->setValidityEditable(currentGuestType->getDefaultValidityHours() != -1 && custom);
        } else {
            // The end date stays as stored on this path; a null one means unlimited, and such a
            // row is not opened for editing.
            row->setValidityEditable(custom && !card->getValidTo().isNull());
        }
        row->refreshValidityFromCard();
    }
}

bool AbstractPublishCardDialog::containsCard(const QString& number) const
{
    if (!user)
        return false;
    const auto cards = user->getCards();
    return std::any_of(cards.cbegin(), cards.cend(),
                       [&number](const auto& card) { return card->getNumber() == number; });
}

std::shared_ptr<db::Card> AbstractPublishCardDialog::getReplacedCard() const
{
    // Returns the first match in the map's order, which need not be the order of the rows on
    // screen. A card counts if its row is marked for replacement or if it already has a
    // replacement card.
    for (auto it = cardRowsByCard.cbegin(); it != cardRowsByCard.cend(); ++it) {
        if (it.value()->isSelectedForReplace() || it.key()->getReplacementCard())
            return it.key();
    }
    return nullptr;
}

std::shared_ptr<db::Card> AbstractPublishCardDialog::getReplacementCard() const
{
    for (auto it = cardRowsByCard.cbegin(); it != cardRowsByCard.cend(); ++it) {
        const auto type = it.key()->getCardType();
        // A card without a type counts as a replacement too, as does any card whose row is new,
        // whatever its function.
        if (!type || type->getFunction() == db::CardTypeFunction::TemporaryCard || it.value()->getNewlyAdded())
            return it.key();
    }
    return nullptr;
}

// A stored card read elsewhere joins the dialog's store as it is; a card
// never saved is made anew there, so that it gets an id of the store's own.
std::shared_ptr<db::Card> AbstractPublishCardDialog::adoptCard(const std::shared_ptr<db::Card>& card)
{
    // When the store already knows the id, its own object is used and the one passed in is
    // ignored. This keeps one object per card, on which the row map relies.
    if (const auto held = entityManager->findEntity(int(db::EntityType::Card), card->getId()))
        return std::dynamic_pointer_cast<db::Card>(held);
    if (!card->isPersistent()) {
        // Only the number and its formatted data move to the new object; dates and owner are left
        // for the selection code to set.
        const auto made = std::static_pointer_cast<db::Card>(entityManager->create(db::EntityType::Card));
        made->setNumber(card->getNumber());
        made->setFormattedNumberData(card->getFormattedNumberData());
        return made;
    }
    // The card lets go of the service it came with before it joins this store, and is tied to the
    // store once it is in.
    card->clearService();
    entityManager->add(int(db::EntityType::Card), card);
    card->setService(entityManager);
    return card;
}

void AbstractPublishCardDialog::onCardSelected(std::shared_ptr<db::Card> card)
{
    // One accept per typed number waited for, and only once it is a row.
    const bool acceptWaiting = std::exchange(acceptAfterCardRead, false);
    if (!card)
        return;
    if (!user) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("No user selected"),
                               tr("Please select a user before reading a card"), QMessageBox::Ok,
                               QMessageBox::NoButton});
        return;
    }
    card = adoptCard(card);
    if (!card)
        return;
    // Noted before the ownership changes below, as the card will not know its former owner
    // afterwards; uploadChanges() passes him on with the others the save touched.
    newCardPreviousOwner = card->getUser();
    // Refuses a second copy of a card the user holds, compared by number. A card marked for
    // recycling may be read again, which takes the mark back in addCardRow().
    if (containsCard(card->getNumber()) && !removedCardIds.contains(card->getId())) {
        onError(tr("The card is already assigned to the current user."));
        return;
    }
    const CardHelper::UseCheck check = CardHelper::checkCardUnused(card, this, true);
    if (!check.first) {
        onError(check.second);
        return;
    }
    // Comes before addCardRow(), so that the handlers clear away the earlier cards' rows and not
    // the new one.
    if (isVisitorContext())
        onVisitorCardSelected(card);
    else
        onTemporaryCardSelected(card);
    addCardRow(card, true);
    addedCardId = card->getId();
    // The old owner is removed before the new one is set. If the card is already this user's, its
    // relation is left as it is.
    if (card->getUser() != user) {
        if (const auto owner = card->getUser())
            card->removeUser(owner);
        card->setUser(user, std::make_shared<db::CardUserRelation>());
    }
    setNoCardsLabelVisible(false);
    onErrorsCleared();
    // The accept is queued for the event loop, so this handler has returned before the dialog
    // might close. Passing this as context cancels it if the dialog is gone by then.
    if (acceptWaiting)
        QTimer::singleShot(0, this, [this] { accept(); });
}

void AbstractPublishCardDialog::onTemporaryCardSelected(const std::shared_ptr<db::Card>& card)
{
    const auto previous = getReplacementCard();
    if (previous == card)
        return;
    // A user has one temporary card at a time here, so the earlier one is recycled in favour of
    // the new one.
    if (previous) {
        removeCardRow(previous);
        recycledCard = previous;
        // Needed besides removeCardRow(), which merely drops the id if it was on the added list. A
        // card already noted is not entered twice.
        noteRecycled(previous);
    }
    for (CurrentCardRow* row : qAsConst(cardRows))
        row->onCardReplaced(true);
    selectedCard = card;
    // Start and end share the same full minute: read at 09:30:45, the card runs from 09:30 until
    // 09:30 the next day.
    const QDateTime from = toTheMinute(QDateTime::currentDateTime());
    card->setValidFrom(from);
    card->setValidTo(from.addDays(TemporaryCardDays));
}

// Only stored cards can be recycled, and each once.
void AbstractPublishCardDialog::noteRecycled(const std::shared_ptr<db::Card>& card)
{
    if (card->isPersistent() && !removedCardIds.contains(card->getId()))
        removedCardIds << card->getId();
}

void AbstractPublishCardDialog::onVisitorCardSelected(const std::shared_ptr<db::Card>& card)
{
    // A visitor keeps a single card, so all other rows go. The loop uses a copy of the keys
    // because removal changes the map, and recycledCard ends up as the last card removed.
    const auto shown = cardRowsByCard.keys();
    for (const auto& each : shown) {
        if (each == card)
            continue;
        removeCardRow(each);
        recycledCard = each;
        noteRecycled(each);
    }
    selectedCard = card;
    const QDateTime from = toTheMinute(QDateTime::currentDateTime());
    card->setValidFrom(from);
    // With no guest type chosen yet the end is ten hours on; refreshCardRows() can work it out
    // again when a type is set.
    card->setValidTo(validToFor(from, currentGuestType));
}

void AbstractPublishCardDialog::onCardDeselected(std::shared_ptr<db::Card> card)
{
    if (!card)
        return;
    // The card may come in as a different object from the one in the store. Since rows are found
    // by object, it is first resolved by id; a card the store does not hold is used as it is.
    const auto held = entityManager->findEntity(int(db::EntityType::Card), card->getId());
    removeCardRow(held ? std::dynamic_pointer_cast<db::Card>(held) : card);
    selectedCard.reset();
    selectedCardRelations.reset();
}

void AbstractPublishCardDialog::onCardSelectedWithRelations(std::shared_ptr<common::DataSet> dataSet)
{
    selectedCardRelations = std::move(dataSet);
}

void AbstractPublishCardDialog::onCardError(const QString& message)
{
    onError(message);
}

void AbstractPublishCardDialog::onRecycleRequested(std::shared_ptr<db::Card> card)
{
    setGenerateQrCode(false);
    removeCardRow(card);
    for (CurrentCardRow* row : qAsConst(cardRows))
        row->onCardReplaced(publishContext == PublishContext::TemporaryCard);
    // Recycling the card just selected merely cancels the selection; recycledCard then keeps its
    // earlier value.
    if (card == selectedCard)
        selectedCard.reset();
    else
        recycledCard = card;
    // Keeps the first recycled card that itself stood in for another.
    // persistTemporaryCardChanges() falls back on it when the last recycled card replaced nothing.
    if (!recycledReplacingCard && recycledCard && recycledCard->getReplacedCard())
        recycledReplacingCard = recycledCard;
    // Kept for finishSave(), which compares it with addedCardId to spot a card that was both
    // recycled and added.
    recycledCardId = card->getId();
}

void AbstractPublishCardDialog::onReplaceCardSelected(std::shared_ptr<db::Card> card)
{
    for (CurrentCardRow* row : qAsConst(cardRows))
        row->onReplaceSelected(card);
}

// Checks before saving

bool AbstractPublishCardDialog::passesChecks()
{
    // The checks work on a copy of the form's state and answer with an outcome. The dialog applies
    // that outcome below, so changes to the fields and messages happen in one place.
    PublishCardChecks::Form form;
    form.context = publishContext;
    form.visitor = isVisitorContext();
    form.user = user;
    form.displayName = displayNameText();
    form.licensePlate = licensePlateText();
    for (auto it = cardRowsByCard.cbegin(); it != cardRowsByCard.cend(); ++it)
        form.cardRows.append({it.key(), it.value()->getNewlyAdded()});
    form.selectedCard = selectedCard;
    form.recycledCard = recycledCard;
    form.loadedGuestType = loadedGuestType;
    form.currentGuestType = currentGuestType;
    form.cardsAddedOrRemoved = !addedCardIds.isEmpty() || !removedCardIds.isEmpty();
    form.activateUser = activateUser();
    const PublishCardChecks checks({this, entityManager, [this] { return hasPendingCardNumber(); }});
    const PublishCardChecks::Outcome outcome = checks.check(form);
    if (!outcome.error.isEmpty())
        onError(outcome.error);
    if (outcome.activateUser)
        setActivateUser(*outcome.activateUser);
    if (outcome.addPendingCardNumber) {
        // Set before the number is added, because onCardSelected() may be called during that very
        // call and reads the flag to know that an accept is waiting.
        acceptAfterCardRead = true;
        addPendingCardNumber();
    }
    return outcome.pass;
}

bool AbstractPublishCardDialog::accepting()
{
    // Clears the wish to continue and keeps it aside, so that every early return leaves it false.
    // It is restored only once the dialog is really being accepted.
    const bool continueWanted = std::exchange(saveAndContinue, false);
    if (!passesChecks())
        return false;
    if (!DialogBase::accepting())
        return false;
    // The two mail choices are remembered for new visitors alone, and not until the checks and the
    // base class have agreed.
    if (publishContext == PublishContext::NewVisitor) {
        settings.setValue(SendEmailSettingsKey, sendWelcomeEmail());
        settings.setValue(SendQRCodeSettingsKey, generateQrCode());
    }
    saveAndContinue = continueWanted;
    return true;
}

bool AbstractPublishCardDialog::hasPendingCardNumber()
{
    // Without a card reader no number can be pending. Otherwise the reader's answer is turned
    // round: false from it means a typed number is still waiting.
    return cardSelector && !cardSelector->savePressedInParentDialog(db::CardTypeFunction::UserCard);
}

void AbstractPublishCardDialog::addPendingCardNumber()
{
    if (cardSelector)
        cardSelector->doManualAdd();
}

// Saving

void AbstractPublishCardDialog::addToDataset(std::shared_ptr<common::DataSet>) {}

void AbstractPublishCardDialog::saveUIStateIntoEntityManger()
{
    // The steps below and persist() use the user without testing it again, so a missing one ends
    // the save here.
    if (!user)
        throw std::runtime_error("Save error - Invalid user");
    saveFormIntoUser();
    persistVisitorCardChanges();
    persistTemporaryCardChanges();
}

void AbstractPublishCardDialog::persistVisitorCardChanges()
{
    if (!isVisitorContext() || !selectedCard)
        return;
    // A former owner is detached first; the test further down then finds the card free and links
    // it to the visitor. A card that is already his keeps its relation.
    if (const auto owner = selectedCard->getUser(); owner && owner != user)
        selectedCard->removeUser(owner);
    addedCardId = selectedCard->getId();
    if (!selectedCard->getUser())
        selectedCard->setUser(user, std::make_shared<db::CardUserRelation>());
    const auto guestType = currentGuestType;
    // One ticket rule on the guest type is enough to make the card a season ticket. With no rule,
    // or no guest type at all, it becomes a visitor card.
    const auto function = guestType && guestType->getTicketRuleCount() > 0 ? db::CardTypeFunction::SeasonTicket
                                                                           : db::CardTypeFunction::VisitorCard;
    CardHelper::setCardFunction(entityManager, selectedCard, function);
}

void AbstractPublishCardDialog::persistTemporaryCardChanges()
{
    if (publishContext != PublishContext::TemporaryCard)
        return;
    const auto replaced = getReplacedCard();
    // The recycled card replaced nothing, so it gives way to the earlier noted one that did, or to
    // null. If it is also the selected card, the selection goes too, so that no link is made to a
    // card being recycled.
    if (recycledCard && !recycledCard->getReplacedCard()) {
        if (selectedCard && selectedCard->getId() == recycledCard->getId()) {
            selectedCard.reset();
            selectedCardRelations.reset();
        }
        recycledCard = recycledReplacingCard;
    }
    // Without both cards there is no pair to link, and the recycling alone is carried out.
    if (!selectedCard || !replaced)
        return;
    // The replacement is recorded on both cards, each with its own relation, so it can be followed
    // from either side; getReplacedCard() relies on the link set in the next line.
    selectedCard->setReplacedCard(replaced, std::make_shared<db::CardReplacedCardRelation>());
    replaced->setReplacementCard(selectedCard, std::make_shared<db::CardReplacementRelation>());
    CardHelper::setCardFunction(entityManager, selectedCard, db::CardTypeFunction::TemporaryCard);
    if (const auto owner = selectedCard->getUser(); owner && owner != user)
        selectedCard->removeUser(owner);
    addedCardId = selectedCard->getId();
    if (!selectedCard->getUser())
        selectedCard->setUser(user, std::make_shared<db::CardUserRelation>());
}

void AbstractPublishCardDialog::addPublishChanges(EntityManager& manager,
                                                  const std::shared_ptr<common::DataSet>& dataSet)
{
    PublishCardChangeSet::addPublishChanges(manager, dataSet);
}

void AbstractPublishCardDialog::removeCardsWithoutRow(common::DataSet& dataSet,
                                                      const QList<std::shared_ptr<db::Card>>& rowCards)
{
    PublishCardChangeSet::removeCardsWithoutRow(dataSet, rowCards);
}

DialogBase::TaskPtr AbstractPublishCardDialog::persist()
{
    // Has to come first: the escort test, the data set and the card tests below read what it
    // writes into the user and the cards.
    saveUIStateIntoEntityManger();
    const auto context = authContext->getCallerContext();
    QList<TaskPtr> tasks;
    const auto escort = user->getEscortingUser();
    const int chosenEscort = selectedEscortId();
    // No escort is 0 on the user's side and negative in the choice, so the choice is raised to at
    // least 0 before comparing: -1 against no escort counts as unchanged. A visitor not saved yet
    // is left out, as he has no stored id to send.
    if ((escort ? escort->getId() : 0) != std::max(chosenEscort, 0) && user->isPersistent())
        tasks << usersService->saveEscortForVisitor(user->getId(), chosenEscort, context);

    // The rows must hand over their data before the data set is built from the store, or their
    // last edits would be missing from it.
    for (CurrentCardRow* row : qAsConst(cardRows))
        row->persistData();
    const auto dataSet = entityManager->getDataSetForPersist();
    addPublishChanges(*entityManager, dataSet);
    addToDataset(dataSet);
    // The save needs to know whose cards these are, even if nothing about the user himself
    // changed.
    if (entitiesInDataSet<db::User>(*dataSet).isEmpty())
        dataSet->addEntities({user});
    removeCardsWithoutRow(*dataSet, cardRowsByCard.keys());
    // A card that was selected and then recycled, and has no row left, must not count as selected;
    // the save request below passes on whether there is a selected card.
    if (selectedCard == recycledCard && !cardRowsByCard.contains(selectedCard)) {
        selectedCard.reset();
        selectedCardRelations.reset();
        recycledCard.reset();
    }
    if (!removedCardIds.isEmpty())
        tasks << monitorService->recycleCards(removedCardIds, context, false, nullptr);

    // Shared between tasks: the save fills it on finishing and the upload reads it later. It is
    // held by shared pointer because persist() has returned by then.
    const auto savedIds = std::make_shared<QSet<int>>();
    if (isVisitorContext()) {
        std::optional<QByteArray> photo;
        // No value leaves the stored photo alone; a value, even one made from a null image, tells
        // the service that the photo changed.
        if (const auto picked = getImage())
            photo = PublishCardChangeSet::encodePhoto(*picked);
        const auto save = usersService->saveDataForEditVisitorDialog(
            dataSet, photo, bool(selectedCard), NamingHelper::standardizeLicensePlate(licensePlateText()), context,
            sendWelcomeEmail(), generateQrCode(), activateUser());
        save->onFinished([savedIds](QPair<QSet<int>, bool> result) { *savedIds = result.first; }, false);
        tasks << save;
    } else if (!addedCardIds.isEmpty()) {
        const auto held = entitiesInDataSet<db::Card>(*dataSet);
        // A stored card may be absent from the data set if the store saw no change in it. Added
        // cards are put in here, so that each one the store still finds gets published.
        for (const int id : qAsConst(addedCardIds)) {
            const auto card = entityManager->getById<db::Card>(id, Current);
            if (card && !held.contains(card))
                dataSet->addEntities({card});
        }
        const auto publish = monitorService->publishCards(dataSet, context, false, nullptr);
        publish->onFinished([savedIds](QSet<int> ids) { *savedIds = ids; }, false);
        tasks << publish;
    }
    const bool upload = uploadImmediately();
    settings.setValue(ImmediateUploadSettingsKey, upload);
    if (upload && uploadService) {
        // Its result is shown on this thread: the callback is made here, not in the task's body.
        const auto reported = ACUHelper::getImmediateUploadCallback();
        tasks << getTaskService()->createTask(
            [this, dataSet, savedIds, reported](TaskPtr) { uploadChanges(dataSet, *savedIds, reported); });
    }
    // The order of the list matters: escort, recycling, save, then upload, which needs the ids
    // that the save delivers.
    const TaskPtr sequence = getTaskService()->createSequence(tasks);
    sequence->onFinished([this](TaskPtr) { finishSave(); }, true);
    return sequence;
}

// The controllers learn of every card and user the save touched.
void AbstractPublishCardDialog::uploadChanges(
    const std::shared_ptr<common::DataSet>& dataSet, const QSet<int>& savedIds,
    const std::shared_ptr<common::Callback<common::UploadRequestResult>>& reported)
{
    // Runs inside the upload task, after the save. New entities get their lasting ids from the
    // save, and the ids collected below have to be those; if they do not arrive in time, the
    // operator is told to upload by hand.
    dataSet->waitForPersistentIds(
        PersistentIdWaitMs,
        [this] {
            AsyncMessageBox::warning(this, tr("Automatic upload failed"),
                                     tr("Unknown error occurred while trying to upload changes immediately, please "
                                        "upload them manually."),
                                     QMessageBox::Ok, QMessageBox::NoButton);
        },
        this);
    const auto ids =
        PublishCardChangeSet::touched(*dataSet, savedIds, *entityManager, removedCardIds, user, newCardPreviousOwner);
    // Run in place, since this code is already the body of a task; the sequence then ends after
    // the upload request and not before it.
    uploadService
        ->immediateUpload(ids.cardIds.values(), ids.userIds.values(), {}, authContext->getCallerContext(), reported)
        ->runSync(false);
}

void AbstractPublishCardDialog::finishSave()
{
    saveSelectedGuestType();
    // The ids were noted by onRecycleRequested() and by the code that selects or saves a card.
    // Equal ids mean one card went both ways, which the operator is told.
    if (recycledCardId == addedCardId)
        AsyncMessageBox::warning(
            this, tr("Ambiguous card operation"),
            PublishCardChecks::asPlainText(tr("The recycled and the added card to visitor %1 was the same.\nOnly "
                                              "the recycle process will be applied.")
                                               .arg(user ? user->getDisplayName() : QString())),
            QMessageBox::Ok, QMessageBox::NoButton);
}

void AbstractPublishCardDialog::handleSaveDataFailure(TaskPtr task)
{
    const auto photo = getImage();
    // The last argument is true only if a real picture went along; a removed photo has none that
    // could have been refused.
    if (PublishCardSaveErrors::report(this, task, photo && !photo->isNull())) {
        // Clears the change mark before closing. The qualified call then goes straight to QDialog,
        // so no override of reject() gets to step in.
        if (hasChanges())
            clearChanged();
        QDialog::reject();
    }
    // Reached whether the dialog closes or stays open: an action waiting for the save must not go
    // ahead after it failed.
    mainWindow->cancelDeferredPageAction();
}

} // namespace sarvik::client
