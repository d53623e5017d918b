/*
 * Reads what the card publishing dialogs show and stores what they send back: temporary cards
 * standing in for a user's card, visitors with their cards, and escorts. Both publishing paths
 * first limit the kinds in the set, then open a transaction, take a lock and check owners,
 * replacements, functions and validities against the set combined with the stored records. After
 * that they persist, activate the cards handed out and commit; a failed check throws before the
 * commit. The id map returned by the persist turns provisional ids into stored ones for the later
 * steps. Two flags from the caller's privileges govern special cards and the numbers shown in
 * messages.
 */
#include "sarvik/backend/users/CardPublishStore.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/devices/PlateReadRecorder.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/users/private/CardListActions.h"
#include "sarvik/backend/users/private/UserDialogStore.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/GuestEscortingUserRelation.h"
#include "sarvik/db/TicketRule.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/UserTruckRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserEscortedGuestsRelation.h"

#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::CardTypeFunction;
using db::EntityType;
using db::HandleType;
using db::RelationType;

// A card sent to saveVisitor with this number gets a random free one from
// giveQrPlaceholdersNumbers before it is stored.
const QString CardPublishStore::QrPlaceholderNumber = QStringLiteral("QR");

namespace {

// Reports a broken rule as InvalidData. It does not return, so the code after a failed check may
// rely on the condition that was tested.
[[noreturn]] void refuse(const QString& detail)
{
    throw APIException(APIException::InvalidData, detail);
}

// Tags are matched by prefix because a type name may follow the basic tag, as in the created tag
// that saveVehicle builds for a new vehicle.
bool isTagged(const DataSet& changes, const RelationWithKeys& link, const QString& prefix)
{
    const auto& tagged = changes.getTaggedRelations();
    for (auto it = tagged.begin(); it != tagged.end(); ++it) {
        if (it.key().startsWith(prefix) && it.value().contains(link))
            return true;
    }
    return false;
}

// The links of the type the set creates (as the store reads a set: neither
// deleted nor updated) or removes.
QList<RelationWithKeys> createdLinks(const DataSet& changes, RelationType type)
{
    QList<RelationWithKeys> out;
    for (const auto& link : changes.getRelations().value(type)) {
        // A link without a tag counts as created, just like one with the created tag.
        if (!isTagged(changes, link, DataSet::deletedTag) && !isTagged(changes, link, DataSet::updatedTag))
            out << link;
    }
    return out;
}

QList<RelationWithKeys> removedLinks(const DataSet& changes, RelationType type)
{
    QList<RelationWithKeys> out;
    for (const auto& link : changes.getRelations().value(type)) {
        if (isTagged(changes, link, DataSet::deletedTag))
            out << link;
    }
    return out;
}

// Card id -> the owner the set gives it.
QHash<int, int> newOwners(const DataSet& changes)
{
    QHash<int, int> owners;
    // In this relation the user is the first id and the card the second, so the result is keyed by
    // the second.
    for (const auto& link : createdLinks(changes, RelationType::CardUserRelation))
        owners.insert(link.secondId, link.firstId);
    return owners;
}

// The filter drops deleted entities, so differing sizes mean at least one deletion. A type that
// the set lacks gives 0 on both sides and counts as not deleted.
bool isEntityDeleted(const DataSet& changes, EntityType type)
{
    return changes.filterDeleted(type).size() != changes.getEntities().value(type).size();
}

// Ids of 0 and below belong to no stored record, so they give null without a lookup. Callers test
// the result, which lets them pass a provisional id or the -1 of currentLink unchecked.
template <typename T>
std::shared_ptr<T> stored(StoreEntityService& store, int id)
{
    return id > 0 ? std::static_pointer_cast<T>(store.getById(T::type, id, EntityQueryMethod::Current)) : nullptr;
}

// The entity as the set has it, else as stored.
template <typename T>
std::shared_ptr<T> inSetOrStored(StoreEntityService& store, const DataSet& changes, int id)
{
    // The set's own version comes first, so a rule judges the values about to be stored and not
    // the ones they replace.
    if (const auto given = changes.getEntity(T::type, id))
        return std::static_pointer_cast<T>(given);
    return stored<T>(store, id);
}

// The single far end of a handle now, -1 when none.
int currentLink(StoreEntityService& store, HandleType handle, int ownerId)
{
    if (ownerId <= 0)
        return -1;
    // A positive handle means that the asking side is the first id of the link, so the far end is
    // the second; a negative handle turns this round.
    const bool ownerFirst = int(handle) > 0;
    // The loop leaves in its first turn; it is a short way to take the element of a set that may
    // be empty.
    for (const auto& link : currentLinks(store, handle, {ownerId}))
        return ownerFirst ? link.secondId : link.firstId;
    return -1;
}

// Keeps "no card type" apart from every real function, so that callers can refuse a card without a
// type.
std::optional<CardTypeFunction> functionOf(const std::shared_ptr<db::CardType>& type)
{
    return type ? std::optional<CardTypeFunction>(type->getFunction()) : std::nullopt;
}

// A card without a type link needs no test of its own: currentLink gives -1, stored turns that
// into null and functionOf into an empty result.
std::optional<CardTypeFunction> storedFunction(StoreEntityService& store, int cardId)
{
    return functionOf(
        stored<db::CardType>(store, currentLink(store, HandleType::CardCardTypeRelation_CardTypeHandle, cardId)));
}

// The card's function once the set is stored: the type the set links it to,
// else its stored type unless the set ends that link.
std::optional<CardTypeFunction> functionAfter(StoreEntityService& store, const DataSet& changes, int cardId)
{
    // A created link is looked at first because a change of type carries both the new link and the
    // removal of the old one; testing the removal first would report no function.
    for (const auto& link : createdLinks(changes, RelationType::CardCardTypeRelation)) {
        if (link.firstId == cardId)
            return functionOf(inSetOrStored<db::CardType>(store, changes, link.secondId));
    }
    const int typeId = currentLink(store, HandleType::CardCardTypeRelation_CardTypeHandle, cardId);
    // The removal counts only if it names the type the card has now.
    for (const auto& link : removedLinks(changes, RelationType::CardCardTypeRelation)) {
        if (link.firstId == cardId && link.secondId == typeId)
            return std::nullopt;
    }
    // The type stays linked, but the set may change the type itself, so its version in the set is
    // preferred here as well.
    return functionOf(inSetOrStored<db::CardType>(store, changes, typeId));
}

// Master cards do not count here, unlike in the function of the same name in CardDeskStore.cpp. An
// empty function equals none of the values and gives false.
bool isSpecial(std::optional<CardTypeFunction> function)
{
    return function == CardTypeFunction::EmergencyCard || function == CardTypeFunction::DisasterCard;
}

void addAll(StoreEntityService& store, DataSet& data, EntityType type, const common::Predicate& predicate)
{
    const auto found = StoreEntityService::cloned(store.getMany(type, predicate, EntityQueryMethod::Current));
    data.addEntities(DataSet::EntitySet(found.begin(), found.end()));
}

// Selects visitors or normal users, without anonymous people in either case. A flag that is null
// counts as false: a user with both flags null is found by people(false) and not by people(true).
common::Predicate people(bool guests)
{
    const common::Predicate notAnonymous = common::Predicate(common::Predicate::IsNull, db::User::IsAnonymous)
        || common::Predicate(common::Predicate::Equal, db::User::IsAnonymous, false);
    const common::Predicate guest = guests ? common::Predicate(common::Predicate::Equal, db::User::IsGuest, true)
                                           : (common::Predicate(common::Predicate::IsNull, db::User::IsGuest)
                                              || common::Predicate(common::Predicate::Equal, db::User::IsGuest, false));
    return guest && notAnonymous;
}

// The cards of the users with their types, statuses and replacement links.
void addCardsOf(StoreEntityService& store, DataSet& data, const QList<int>& users)
{
    // Each addCurrentLinks call puts the links into the set and returns the ids at their far end,
    // which the next call uses to load the entities.
    const QList<int> cards = addCurrentLinks(store, data, HandleType::CardUserRelation_CardsHandle, users);
    addCurrentEntities(store, data, EntityType::Card, cards);
    addCurrentEntities(store, data, EntityType::CardType,
                       addCurrentLinks(store, data, HandleType::CardCardTypeRelation_CardTypeHandle, cards));
    addCurrentEntities(store, data, EntityType::CardStatus,
                       addCurrentLinks(store, data, HandleType::CardStatusRelation_StatusHandle, cards));
    // Two relations describe a replacement, and each is asked from both ends, so a card is found
    // whether it replaces another or is replaced itself.
    QList<int> linked = addCurrentLinks(store, data, HandleType::CardReplacedCardRelation_ReplacedCardHandle, cards);
    linked += addCurrentLinks(store, data, HandleType::CardReplacedCardRelation_ReplacedByHandle, cards);
    linked += addCurrentLinks(store, data, HandleType::CardReplacementRelation_ReplacementCardHandle, cards);
    linked += addCurrentLinks(store, data, HandleType::CardReplacementRelation_ReplacementOfHandle, cards);
    QList<int> others;
    // Cards at the far end may belong to somebody else or be loaded already. With cards 10 and 11
    // and linked ids 11, 30, 30 only 30 is added, and it comes without its type and status.
    for (int id : qAsConst(linked)) {
        if (!cards.contains(id) && !others.contains(id))
            others << id;
    }
    addCurrentEntities(store, data, EntityType::Card, others);
}

QString randomFreeNumber(StoreEntityService& store)
{
    for (;;) {
        // A 64-bit value has at most 20 decimal digits. The loop draws again until no card has the
        // number.
        const QString number = QString::number(QRandomGenerator::system()->generate64());
        // Counts with All and not Current, so that a number is not limited to being free among the
        // current cards.
        if (store.getCount(EntityType::Card, common::Predicate(common::Predicate::Equal, db::Card::Number, number),
                           EntityQueryMethod::All)
            == 0)
            return number;
    }
}

} // namespace

CardPublishStore::CardPublishStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files,
                                   const std::optional<common::PrivilegeSet>& privileges)
    : _store(std::move(store)), _files(std::move(files))
{
    // Without a privilege set the level is 0, so both flags end up false.
    const auto level = [&privileges](const common::SpecialPrivilege& special) {
        return privileges ? int(common::getAccessLevel(*privileges, common::Privilege::to(special))) : 0;
    };
    // The thresholds differ: level 1 is enough to see card numbers, but publishing special cards
    // takes level 2.
    _mayPublishSpecialCards = level(common::SpecialPrivilege::PublishJokerCard) >= 2;
    _showNumbers = level(common::SpecialPrivilege::ViewCardNumbers) >= 1;
}

// Names a card in messages. The mask comes before any lookup, so a caller without the privilege
// gets the same text for every card; otherwise a card without a number appears as, for example,
// "id 45".
QString CardPublishStore::numberOf(const DataSet& changes, int cardId) const
{
    if (!_showNumbers)
        return QStringLiteral("********");
    const auto card = inSetOrStored<db::Card>(*_store, changes, cardId);
    const QString number = card ? card->getNumber() : QString();
    return number.isEmpty() ? QStringLiteral("id %1").arg(cardId) : number;
}

// Works in two ways: without a positive id it lists the normal users to choose from, with one it
// loads that user with department, access groups and cards.
std::shared_ptr<DataSet> CardPublishStore::readForTemporaryCard(std::optional<int> userId) const
{
    auto data = std::make_shared<DataSet>();
    if (!userId || *userId <= 0) {
        addAll(*_store, *data, EntityType::User, people(false));
        return data;
    }
    const auto user = stored<db::User>(*_store, *userId);
    // The same limits as people(false), applied to a single user, so an id that the list would not
    // offer is not accepted directly either.
    if (!user || user->getIsGuest() || user->getIsAnonymous())
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("No current normal user has the id."));
    addCurrentEntities(*_store, *data, EntityType::User, {*userId});
    addCurrentEntities(*_store, *data, EntityType::Department,
                       addCurrentLinks(*_store, *data, HandleType::DepartmentUserRelation_DepartmentHandle, {*userId}));
    addCurrentEntities(
        *_store, *data, EntityType::AccessGroup,
        addCurrentLinks(*_store, *data, HandleType::AccessGroupUserRelation_AccessGroupHandle, {*userId}));
    addCardsOf(*_store, *data, {*userId});
    return data;
}

// Every temporary card pairs a replaced-card link with the mirrored replacement link.
void CardPublishStore::requireReplacementPairs(const DataSet& changes) const
{
    // If temporary card 20 stands in for card 10, the set has to create (20,10) in the first
    // relation and (10,20) in the second.
    const auto replaced = createdLinks(changes, RelationType::CardReplacedCardRelation);
    const auto replacements = createdLinks(changes, RelationType::CardReplacementRelation);
    // With equal counts, and no link repeated, it is enough to look for mirrors in one direction
    // below.
    if (replaced.size() != replacements.size())
        refuse(QStringLiteral("Inconsistency in card replacement relations: counts are different."));
    for (const auto& link : replaced + replacements) {
        if (link.firstId == link.secondId)
            refuse(QStringLiteral("Inconsistency in card replacement relations: self-replacement found."));
    }
    for (const auto& link : replaced) {
        const bool mirrored = std::any_of(replacements.begin(), replacements.end(), [&](const RelationWithKeys& other) {
            return other.firstId == link.secondId && other.secondId == link.firstId;
        });
        if (!mirrored)
            refuse(QStringLiteral("Inconsistency in card replacement relations: asymmetry found."));
    }
}

// A card a temporary card replaces stays with the owner it has.
void CardPublishStore::requireReplacedCardsKeepOwners(const DataSet& changes) const
{
    QHash<int, int> owners = newOwners(changes);
    // Owner 0 marks a card that the set takes from its owner without naming a new one. A card that
    // changes hands has a removed and a created link, and there the new owner must not be
    // overwritten.
    for (const auto& link : removedLinks(changes, RelationType::CardUserRelation)) {
        if (!owners.contains(link.secondId))
            owners.insert(link.secondId, 0);
    }
    QList<int> storedCards;
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        // Cards with provisional ids are new, so no stored link can show them as replaced yet.
        if (it.key() > 0)
            storedCards << it.key();
    }
    for (const auto& link : currentLinks(*_store, HandleType::CardReplacedCardRelation_ReplacedByHandle, storedCards)) {
        const int card = link.secondId;
        // Naming the present owner again is no change. If user 7 holds the replaced card 10, a
        // link (7,10) passes, while (8,10) or a removal alone is refused.
        if (owners.value(card) != currentLink(*_store, HandleType::CardUserRelation_UserHandle, card))
            refuse(QStringLiteral("Cannot change the owner of the replaced card [%1].").arg(numberOf(changes, card)));
    }
}

// The cards the set hands out end with one of the allowed functions; an
// emergency or disaster card, before or after, needs the special cards privilege.
void CardPublishStore::requireFunctions(const DataSet& changes, const QSet<int>& cards, const QList<int>& allowed) const
{
    for (const int card : cards) {
        const auto before = storedFunction(*_store, card);
        const auto after = functionAfter(*_store, changes, card);
        // Both states count, so an emergency card that the set turns into a temporary one still
        // needs the privilege.
        const bool special = isSpecial(before) || isSpecial(after);
        // Without the privilege the message names the special function that caused the refusal:
        // for a card going from emergency to temporary that is the emergency one. In other cases
        // it names the function after the save.
        const auto shown = special && !_mayPublishSpecialCards ? (isSpecial(before) ? before : after) : after;
        // The privilege does not widen the allowed list. A card that ends without a type, or with
        // a function outside the list, is refused with it too.
        if ((special && !_mayPublishSpecialCards) || !after || !allowed.contains(int(*after)))
            refuse(QStringLiteral("Unable to publish card with function: %1 [%2].")
                       .arg(shown ? QString::number(int(*shown)) : QStringLiteral("none"), numberOf(changes, card)));
    }
}

// The set gives a card another type only where it may, and a card type
// leaves only with the card whose type the set replaces.
void CardPublishStore::requireRetypedCards(const DataSet& changes, const QSet<int>& mayRetype) const
{
    QSet<int> retyped;
    for (const auto& link : createdLinks(changes, RelationType::CardCardTypeRelation)) {
        if (!mayRetype.contains(link.firstId))
            refuse(QStringLiteral("Inconsistency in cards. The card [%1] is not published here.")
                       .arg(numberOf(changes, link.firstId)));
        retyped << link.firstId;
    }
    // What the filter keeps is not deleted, so the loop below passes over it and examines just the
    // types that the set deletes.
    const auto kept = changes.filterDeleted(EntityType::CardType);
    for (const auto& type : changes.getEntities().value(EntityType::CardType)) {
        if (kept.contains(type))
            continue;
        // The card is looked up from the type's end in the store. If card 10 has type 3, the set
        // may delete type 3 provided it also links card 10 to another type; a type without a card
        // is refused.
        const int card = currentLink(*_store, HandleType::CardCardTypeRelation_CardsHandle, type->getId());
        if (card <= 0 || !retyped.contains(card))
            refuse(QStringLiteral("Inconsistency in cards. A card type leaves only with a card that gets another."));
    }
}

void CardPublishStore::requireTemporaryCardRules(const DataSet& changes, const QHash<int, int>& owners) const
{
    const auto replaced = createdLinks(changes, RelationType::CardReplacedCardRelation);
    // The first loop goes from links to cards and the second from cards to links. Together they
    // require that a replacing card is handed out in this set and that a card handed out replaces
    // another.
    for (const auto& link : replaced) {
        if (!owners.contains(link.firstId))
            refuse(QStringLiteral("Inconsistency in cards. The replacing card [%1] is not published.")
                       .arg(numberOf(changes, link.firstId)));
    }
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        const int card = it.key();
        const auto found = std::find_if(replaced.begin(), replaced.end(),
                                        [card](const RelationWithKeys& link) { return link.firstId == card; });
        if (found == replaced.end())
            refuse(QStringLiteral("Cannot publish temporary cards without replacing an existing card."));
        const auto published = inSetOrStored<db::Card>(*_store, changes, card);
        if (!published)
            refuse(QStringLiteral("Card does not exist [%1].").arg(card));
        // requireValidities accepts an open end, but a temporary card needs both dates.
        if (!published->getValidFrom().isValid() || !published->getValidTo().isValid())
            refuse(QStringLiteral("Cannot publish temporary cards without a defined validity."));
        const int target = found->secondId;
        // The replaced card must already be stored, since a provisional id gives null here, and it
        // must now belong to the same user who receives the temporary card.
        if (!stored<db::Card>(*_store, target)
            || currentLink(*_store, HandleType::CardUserRelation_UserHandle, target) != it.value())
            refuse(QStringLiteral("Unable to find a replaced card [%1] that the new owner holds.")
                       .arg(numberOf(changes, target)));
        // The card that stands in for the target now, or -1 when there is none.
        const int replacing = currentLink(*_store, HandleType::CardReplacementRelation_ReplacementCardHandle, target);
        const auto ending = removedLinks(changes, RelationType::CardReplacementRelation);
        const bool ended = std::any_of(ending.begin(), ending.end(), [&](const RelationWithKeys& link) {
            return link.firstId == target && link.secondId == replacing;
        });
        // A replacement already in place blocks another one unless it is this same card or the set
        // ends it. If card 20 replaces card 10, publishing 21 for 10 needs the removal of (10,20)
        // in the same set.
        if (replacing > 0 && replacing != card && !ended)
            refuse(QStringLiteral("Inconsistency in card replacement relations: the card [%1] is already replaced.")
                       .arg(numberOf(changes, target)));
    }
}

void CardPublishStore::requireValidities(const DataSet& changes) const
{
    for (const auto& entity : changes.getEntities().value(EntityType::Card)) {
        const auto card = std::static_pointer_cast<db::Card>(entity);
        // The dates are compared only when both are set, so an open end passes, and so do two
        // equal dates.
        if (card->getValidFrom().isValid() && card->getValidTo().isValid() && card->getValidTo() < card->getValidFrom())
            refuse(QStringLiteral("Cannot publish a card whose validity ends before it starts [%1].")
                       .arg(numberOf(changes, card->getId())));
    }
}

// Collects the cards that a stored set concerns, under their stored ids. It needs the map from the
// persist; an id missing from the map is kept as it is.
QSet<int> CardPublishStore::touchedCards(const DataSet& changes, const QMap<int, int>& cardIds) const
{
    QSet<int> ids;
    const auto add = [&](int id) { ids << cardIds.value(id, id); };
    for (const auto& card : changes.getEntities().value(EntityType::Card))
        add(card->getId());
    for (const auto& link : changes.getRelations().value(RelationType::CardUserRelation))
        add(link.secondId);
    // Both ends are cards here, and a replacement concerns the one standing in as well as the one
    // replaced. Links that the set removes are included.
    for (const auto type : {RelationType::CardReplacedCardRelation, RelationType::CardReplacementRelation}) {
        for (const auto& link : changes.getRelations().value(type)) {
            add(link.firstId);
            add(link.secondId);
        }
    }
    ids.remove(0);
    return ids;
}

// The keys of the owners are the ids used in the set, so this has to run after the persist, when
// the map can turn those of new cards into stored ones.
void CardPublishStore::activateHandedOut(const QHash<int, int>& owners, const QMap<int, int>& cardIds) const
{
    QList<int> handedOut;
    for (auto it = owners.begin(); it != owners.end(); ++it)
        handedOut << cardIds.value(it.key(), it.key());
    CardListActions(_store).activateStateless(handedOut);
}

QSet<int> CardPublishStore::publishTemporaryCards(const std::shared_ptr<DataSet>& changes) const
{
    if (!changes)
        refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::User, EntityType::Card, EntityType::CardType},
                     {RelationType::CardCardTypeRelation, RelationType::CardUserRelation,
                      RelationType::CardReplacedCardRelation, RelationType::CardReplacementRelation},
                     QStringLiteral("Only temporary cards and their links are published here."));
    // Must come before the users are taken out of the set, or a deleted user would go unnoticed.
    if (isEntityDeleted(*changes, EntityType::Card) || isEntityDeleted(*changes, EntityType::User))
        refuse(QStringLiteral("Users and cards are not removed here."));
    // The owner comes along as a reference for the dialog's upload: none of its fields is stored.
    changes->removeEntities(changes->getEntities().value(EntityType::User));

    Transaction transaction(_store->transactions());
    // The lock comes before the first stored read, because the checks below rely on stored owners
    // and links up to the moment the set is persisted.
    _store->keepLockedInTransaction(QStringLiteral("users"));
    requireReplacementPairs(*changes);
    requireReplacedCardsKeepOwners(*changes);
    const QHash<int, int> owners = newOwners(*changes);
    // The cards that receive an owner in this set are the published ones, and no other card may
    // get a new type here.
    const QSet<int> published(owners.keyBegin(), owners.keyEnd());
    requireRetypedCards(*changes, published);
    requireFunctions(*changes, published, {int(CardTypeFunction::TemporaryCard)});
    requireTemporaryCardRules(*changes, owners);
    requireValidities(*changes);
    const auto ids = _store->persistDataSet(changes);
    activateHandedOut(owners, ids.value(EntityType::Card));
    // Still reads the original set, whose provisional ids are translated through the map.
    const QSet<int> touched = touchedCards(*changes, ids.value(EntityType::Card));
    transaction.commit();
    return touched;
}

// The lists to choose from are loaded in every case; the details of one visitor follow only for a
// positive id.
std::shared_ptr<DataSet> CardPublishStore::readForVisitor(std::optional<int> userId) const
{
    auto data = std::make_shared<DataSet>();
    const QList<int> guestTypes =
        _store->getIds(EntityType::GuestType, common::ConstantPredicate::All, EntityQueryMethod::Current);
    addCurrentEntities(*_store, *data, EntityType::GuestType, guestTypes);
    addCurrentEntities(
        *_store, *data, EntityType::TicketRule,
        addCurrentLinks(*_store, *data, HandleType::GuestTypeTicketRulesRelation_TicketRulesHandle, guestTypes));
    addAll(*_store, *data, EntityType::VisitorCompany, common::ConstantPredicate::All);
    addAll(*_store, *data, EntityType::Truck_Truck, common::ConstantPredicate::All);
    // This list leaves out anonymous visitors, which is one reason why the requested visitor is
    // added by id further down.
    addAll(*_store, *data, EntityType::User, people(true));
    if (!userId || *userId <= 0)
        return data;

    const auto user = stored<db::User>(*_store, *userId);
    if (!user || !user->getIsGuest())
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("No current visitor has the id."));
    addCurrentEntities(*_store, *data, EntityType::User, {*userId});
    // Links are enough here, as the current guest types are in the set already.
    addCurrentLinks(*_store, *data, HandleType::GuestTypeUsersRelation_GuestTypeHandle, {*userId});
    addCurrentLinks(*_store, *data, HandleType::TicketRuleUsersRelation_TicketRuleHandle, {*userId});
    addCurrentEntities(
        *_store, *data, EntityType::VisitorCompany,
        addCurrentLinks(*_store, *data, HandleType::VisitorCompanyUserRelation_CompanyHandle, {*userId}));
    // An escort is a normal user and so is not in the visitor list above; the entity has to be
    // loaded along with the link.
    addCurrentEntities(
        *_store, *data, EntityType::User,
        addCurrentLinks(*_store, *data, HandleType::GuestEscortingUserRelation_EscortingUserHandle, {*userId}));
    addCurrentLinks(*_store, *data, HandleType::UserEscortedGuestsRelation_EscortedByHandle, {*userId});
    // The link is enough, because the current vehicles were loaded above.
    addCurrentLinks(*_store, *data, HandleType::UserTruckRelation_TruckHandle, {*userId});
    addCardsOf(*_store, *data, {*userId});
    return data;
}

// Unlike readForVisitor, this returns no list of people, companies or vehicles: without an id the
// set holds just the guest types and their ticket rules.
std::shared_ptr<DataSet> CardPublishStore::readForAnonymousVisitor(std::optional<int> userId) const
{
    auto data = std::make_shared<DataSet>();
    const QList<int> guestTypes =
        _store->getIds(EntityType::GuestType, common::ConstantPredicate::All, EntityQueryMethod::Current);
    addCurrentEntities(*_store, *data, EntityType::GuestType, guestTypes);
    addCurrentEntities(
        *_store, *data, EntityType::TicketRule,
        addCurrentLinks(*_store, *data, HandleType::GuestTypeTicketRulesRelation_TicketRulesHandle, guestTypes));
    if (!userId || *userId <= 0)
        return data;
    const auto user = stored<db::User>(*_store, *userId);
    // Both flags are required, so a visitor known by name is not returned through this read.
    if (!user || !user->getIsGuest() || !user->getIsAnonymous())
        throw APIException(APIException::ResourceNotAvailable,
                           QStringLiteral("No current anonymous visitor has the id."));
    addCurrentEntities(*_store, *data, EntityType::User, {*userId});
    addCurrentLinks(*_store, *data, HandleType::GuestTypeUsersRelation_GuestTypeHandle, {*userId});
    addCurrentLinks(*_store, *data, HandleType::TicketRuleUsersRelation_TicketRuleHandle, {*userId});
    addCardsOf(*_store, *data, {*userId});
    return data;
}

// An empty list of functions means every function. The search starts at the card types, so a card
// without a current type is not returned even then.
std::shared_ptr<DataSet> CardPublishStore::readPublishedCards(const QList<int>& functions) const
{
    auto data = std::make_shared<DataSet>();
    QList<int> types;
    for (const auto& entity : _store->getAll(EntityType::CardType, EntityQueryMethod::Current)) {
        if (functions.isEmpty()
            || functions.contains(int(std::static_pointer_cast<db::CardType>(entity)->getFunction())))
            types << entity->getId();
    }
    // A set, because a card linked to two matching types would otherwise be listed twice.
    QSet<int> typed;
    for (const auto& link : currentLinks(*_store, HandleType::CardCardTypeRelation_CardsHandle, types))
        typed << link.firstId;
    // Published: held by someone now.
    QList<int> cards;
    // A card without an owner has no link here and so drops out of the result.
    for (const auto& link : currentLinks(*_store, HandleType::CardUserRelation_UserHandle, typed.values()))
        if (!cards.contains(link.secondId))
            cards << link.secondId;
    addCurrentEntities(*_store, *data, EntityType::Card, cards);
    addCurrentEntities(*_store, *data, EntityType::User,
                       addCurrentLinks(*_store, *data, HandleType::CardUserRelation_UserHandle, cards));
    addCurrentEntities(*_store, *data, EntityType::CardType,
                       addCurrentLinks(*_store, *data, HandleType::CardCardTypeRelation_CardTypeHandle, cards));
    addCurrentEntities(*_store, *data, EntityType::CardStatus,
                       addCurrentLinks(*_store, *data, HandleType::CardStatusRelation_StatusHandle, cards));
    addCurrentEntities(*_store, *data, EntityType::Administrator,
                       addCurrentLinks(*_store, *data, HandleType::CardIssuerRelation_IssuerHandle, cards));
    return data;
}

QList<db::UserQuery::getProjectionForEscortsRow> CardPublishStore::escorts() const
{
    QList<db::UserQuery::getProjectionForEscortsRow> rows;
    for (const auto& entity : _store->getMany(EntityType::User, people(false), EntityQueryMethod::Current)) {
        const auto user = std::static_pointer_cast<db::User>(entity);
        rows << db::UserQuery::getProjectionForEscortsRow{user->getId(), user->getDisplayName()};
    }
    // Names are ordered by the rules of the user's locale, and the id decides between equal names,
    // so the order does not depend on the store. Both fields may be dereferenced because the loop
    // above fills them.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const int order = QString::localeAwareCompare(*a.displayName, *b.displayName);
        return order != 0 ? order < 0 : *a.userId < *b.userId;
    });
    return rows;
}

// Replaces whatever escort the visitor has; an id below 1 ends the escort without naming another.
void CardPublishStore::saveEscort(int visitorId, int escortId) const
{
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("users"));
    const auto visitor = stored<db::User>(*_store, visitorId);
    if (!visitor || !visitor->getIsGuest())
        refuse(QStringLiteral("Only a current visitor has an escort."));
    if (escortId >= 1) {
        const auto escort = stored<db::User>(*_store, escortId);
        if (!escort || escort->getIsGuest())
            refuse(QStringLiteral("An escort is a current user who is not a visitor."));
    }
    auto changes = std::make_shared<DataSet>();
    // Gathers the visitor's current links of one relation as deletions. The escort is recorded in
    // two relations, so both have to end, or one would go on naming the former escort.
    const auto end = [&](HandleType handle) {
        const auto links = currentLinks(*_store, handle, {visitorId});
        if (!links.isEmpty())
            changes->addRelations(links, DataSet::deletedTag);
    };
    end(HandleType::GuestEscortingUserRelation_EscortingUserHandle);
    end(HandleType::UserEscortedGuestsRelation_EscortedByHandle);
    if (escortId >= 1) {
        // The two relations hold the pair in opposite order: for visitor 30 and escort 7 the links
        // are (30,7) and (7,30).
        changes->addRelations(
            {RelationWithKeys(std::make_shared<db::GuestEscortingUserRelation>(), visitorId, escortId),
             RelationWithKeys(std::make_shared<db::UserEscortedGuestsRelation>(), escortId, visitorId)},
            DataSet::createdTag);
    }
    _store->persistDataSet(changes);
    transaction.commit();
}

// The plate names a known vehicle, or a new guest vehicle; an empty one
// leaves the visitor without a vehicle.
void CardPublishStore::saveVehicle(int visitorId, const QString& licensePlate) const
{
    // Opens no transaction of its own; saveVisitor calls it within its transaction and with the
    // stored visitor id. Blanks around the plate do not count, so a plate of blanks is an empty
    // one.
    const QString plate = licensePlate.trimmed();
    std::shared_ptr<db::Truck_Truck> vehicle = plate.isEmpty() ? nullptr : PlateReadRecorder(*_store).vehicleOf(plate);
    const auto links = currentLinks(*_store, HandleType::UserTruckRelation_TruckHandle, {visitorId});
    // The visitor already has exactly this vehicle, so the link is neither ended nor created
    // again.
    if (vehicle && links.size() == 1 && links.begin()->secondId == vehicle->getId())
        return;
    auto changes = std::make_shared<DataSet>();
    if (!plate.isEmpty() && !vehicle) {
        vehicle = std::static_pointer_cast<db::Truck_Truck>(_store->create(EntityType::Truck_Truck));
        vehicle->setLicensePlate(plate);
        vehicle->setIsGuest(true);
        changes->addEntities({vehicle}, DataSet::createdTag + db::Truck_Truck::typeName);
    }
    // The former links end even when the plate is empty, which is how a visitor loses the vehicle.
    if (!links.isEmpty())
        changes->addRelations(links, DataSet::deletedTag);
    if (vehicle)
        changes->addRelations(
            {RelationWithKeys(std::make_shared<db::UserTruckRelation>(), visitorId, vehicle->getId())},
            DataSet::createdTag);
    _store->persistDataSet(changes);
}

// Escort links name the visitor as the guest and a normal user as the escort;
// a ticket rule is one of the guest type's and keeps 0 to its limit of entries.
void CardPublishStore::requireVisitorLinks(const DataSet& changes, int visitorId) const
{
    for (const auto& link : createdLinks(changes, RelationType::GuestEscortingUserRelation)
             + createdLinks(changes, RelationType::UserEscortedGuestsRelation)) {
        // The two escort relations hold guest and escort in opposite order, so the type of the
        // relation tells which id is the guest.
        const bool guestFirst = link.relation && link.relation->getType() == RelationType::GuestEscortingUserRelation;
        const int guest = guestFirst ? link.firstId : link.secondId;
        const auto escort = stored<db::User>(*_store, guestFirst ? link.secondId : link.firstId);
        // The visitor id is the one used in the set, which is provisional for a new visitor, so it
        // matches the links of the same set.
        if (guest != visitorId || !escort || escort->getIsGuest())
            refuse(QStringLiteral("An escort is a current user who is not a visitor."));
    }
    // A new visitor has no stored guest type and starts with -1. A guest type link in the set then
    // takes precedence over the stored one, so the ticket rules are judged by the type the visitor
    // will have.
    int guestType = currentLink(*_store, HandleType::GuestTypeUsersRelation_GuestTypeHandle, visitorId);
    for (const auto& link : createdLinks(changes, RelationType::GuestTypeUsersRelation))
        guestType = link.secondId == visitorId ? link.firstId : guestType;
    QList<int> rules;
    if (guestType > 0) {
        for (const auto& link :
             currentLinks(*_store, HandleType::GuestTypeTicketRulesRelation_TicketRulesHandle, {guestType}))
            rules << link.secondId;
    }
    auto links = createdLinks(changes, RelationType::TicketRuleUsersRelation);
    // createdLinks leaves out updated links, but an update can change the remaining entries and
    // has to meet the same rules, so those are added here.
    for (const auto& link : changes.getRelations().value(RelationType::TicketRuleUsersRelation)) {
        if (isTagged(changes, link, DataSet::updatedTag))
            links << link;
    }
    for (const auto& link : qAsConst(links)) {
        const auto rule = stored<db::TicketRule>(*_store, link.firstId);
        const auto record = std::dynamic_pointer_cast<db::TicketRuleUsersRelation>(link.relation);
        if (link.secondId != visitorId || !rule || !rules.contains(link.firstId))
            refuse(QStringLiteral("The ticket rule does not belong to the visitor's guest type."));
        // With an entry limit of 5 the values 0 and 5 pass, while -1 and 6 are refused. A link
        // without a record carries no count to check.
        if (record
            && (record->getRemainingEntryCount() < 0 || record->getRemainingEntryCount() > rule->getEntryLimit()))
            refuse(QStringLiteral("The remaining entries lie between 0 and the ticket rule's entry limit."));
    }
}

// Changes the card entities inside the set, although the set itself is const, so it must run
// before the set is persisted. The formatted number is cleared because it does not match the new
// number.
void CardPublishStore::giveQrPlaceholdersNumbers(const DataSet& changes) const
{
    for (const auto& entity : changes.getEntities().value(EntityType::Card)) {
        auto card = std::static_pointer_cast<db::Card>(entity);
        if (card->getNumber() == QrPlaceholderNumber) {
            card->setNumber(randomFreeNumber(*_store));
            card->setFormattedNumberData(QString());
        }
    }
}

// Stores one visitor with cards, links, photo and vehicle as a unit. A missing photo leaves the
// present one alone, an empty one removes it and any other replaces it. The result holds the
// stored ids of the visitor and of the cards concerned.
CardPublishStore::SavedVisitor CardPublishStore::saveVisitor(const std::shared_ptr<DataSet>& changes,
                                                             const std::optional<QByteArray>& photo,
                                                             const QString& licensePlate, bool activate) const
{
    if (!changes)
        refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::User, EntityType::VisitorCompany, EntityType::Card, EntityType::CardType},
                     {RelationType::VisitorCompanyUserRelation, RelationType::CardCardTypeRelation,
                      RelationType::CardUserRelation, RelationType::GuestTypeUsersRelation,
                      RelationType::CardReplacedCardRelation, RelationType::CardReplacementRelation,
                      RelationType::TicketRuleUsersRelation, RelationType::UserEscortedGuestsRelation,
                      RelationType::GuestEscortingUserRelation},
                     QStringLiteral("Only a visitor with its company, guest type and cards is saved here."));
    const auto users = changes->getEntities().value(EntityType::User);
    // Stands before the count check, which would refuse the set as well but with a less exact
    // message.
    if (photo && users.isEmpty())
        refuse(QStringLiteral("Image was provided, but there is no user in the dataset."));
    if (users.size() != 1 || isEntityDeleted(*changes, EntityType::User) || isEntityDeleted(*changes, EntityType::Card))
        refuse(QStringLiteral("Exactly one visitor is saved here, and nobody and no card is removed."));
    auto visitor = std::static_pointer_cast<db::User>(*users.begin());
    // The image is checked before the transaction opens, so an unsuitable one is refused without
    // taking the lock.
    if (photo && !photo->isEmpty()) {
        const QString problem = UserDialogStore::photoProblem(*photo);
        if (!problem.isEmpty())
            throw APIException(APIException::InvalidOperation, problem);
    }

    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("users"));
    const bool isNew = !visitor->isPersistent() || visitor->getId() <= 0;
    const auto before = isNew ? nullptr : stored<db::User>(*_store, visitor->getId());
    // The set and the stored record must both say guest, so a normal user cannot be turned into a
    // visitor here, nor a visitor into a normal user.
    if (!visitor->getIsGuest() || (!isNew && (!before || !before->getIsGuest())))
        refuse(QStringLiteral("Only visitors are saved here."));
    const QHash<int, int> owners = newOwners(*changes);
    // For a new visitor both sides are the provisional id, as the links of the set use the same
    // one.
    for (const int owner : owners)
        if (owner != visitor->getId())
            refuse(QStringLiteral("Only the visitor's own cards are saved here."));
    requireReplacementPairs(*changes);
    requireReplacedCardsKeepOwners(*changes);
    // The visitor's cards, the ones the set hands out and the ones it gives another type.
    QSet<int> cards(owners.keyBegin(), owners.keyEnd());
    // Cards that the visitor already holds may get another type even though the set creates no
    // owner link for them.
    for (const auto& held : currentLinks(*_store, HandleType::CardUserRelation_CardsHandle, {visitor->getId()}))
        cards << held.secondId;
    requireRetypedCards(*changes, cards);
    // A narrower set than the one above: a held card that the set neither hands out nor retypes
    // may keep a function outside the allowed two.
    QSet<int> checked(owners.keyBegin(), owners.keyEnd());
    for (const auto& link : createdLinks(*changes, RelationType::CardCardTypeRelation))
        checked << link.firstId;
    requireFunctions(*changes, checked, {int(CardTypeFunction::VisitorCard), int(CardTypeFunction::SeasonTicket)});
    requireVisitorLinks(*changes, visitor->getId());
    requireValidities(*changes);
    giveQrPlaceholdersNumbers(*changes);
    if (activate)
        visitor->setIsActive(true);
    // A new visitor who brings a number keeps it. The next free one is looked up after the lock is
    // taken.
    if (isNew && visitor->getUserId() <= 0)
        visitor->setUserId(UserDialogStore::nextFreeUserId(*_store));
    // Taken from the stored record, because the visitor in the set is about to get the new
    // address.
    const QUuid oldPhoto = before ? QUuid::fromString(before->getPhotoUrl()) : QUuid();
    // The file is added before the persist, as the visitor's record stores its id.
    if (photo)
        visitor->setPhotoUrl(photo->isEmpty() ? QString() : _files->add(*photo).toString(QUuid::WithoutBraces));
    const auto ids = _store->persistDataSet(changes);
    activateHandedOut(owners, ids.value(EntityType::Card));
    SavedVisitor saved;
    // A new visitor is found through the map; one already stored keeps the id from the set.
    saved.visitorId = ids.value(EntityType::User).value(visitor->getId(), visitor->getId());
    // Runs on the stored visitor, so it has to follow the persist; a refusal here still prevents
    // the commit.
    UserDialogStore::requireUniqueContacts(*_store, {saved.visitorId});
    // The vehicle link needs the stored visitor id, which a new visitor has only after the
    // persist.
    saveVehicle(saved.visitorId, licensePlate);
    saved.cardIds = touchedCards(*changes, ids.value(EntityType::Card));
    // With the save: a failed one keeps the photo the visitor had, a committed one leaves no unnamed file.
    if (photo)
        _files->remove(oldPhoto);
    transaction.commit();
    return saved;
}

} // namespace sarvik::backend
