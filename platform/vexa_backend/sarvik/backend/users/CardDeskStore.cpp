/*
 * Loads what three card dialogs need and stores what two of them change, working on the store's
 * current records. The reads gather entities and links into a new DataSet. The two writes open a
 * Transaction, throw an APIException when a card breaks a rule and commit as their last step, so a
 * refusal leaves nothing stored. Both writes judge a card by its function and its owner, which
 * functionsOf and ownersOf look up for a whole list of cards at once, and both take a card without
 * a current type for an ordinary user card.
 */
#include "sarvik/backend/users/CardDeskStore.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/users/UsersPageStore.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/User.h"

#include <QHash>
#include <QSet>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::CardTypeFunction;
using db::EntityType;
using db::HandleType;
using db::RelationType;

namespace {

// Decides which type wins in functionsOf and which cards saveSpecialCards refuses to leave with an
// owner. Master cards count here, while the first check in recycle names emergency and disaster
// cards alone.
bool isSpecial(CardTypeFunction function)
{
    return function == CardTypeFunction::EmergencyCard || function == CardTypeFunction::MasterCard
        || function == CardTypeFunction::DisasterCard;
}

// These cards can be recycled whoever holds them, even when nobody does; a card with another
// function needs a guest as its owner.
bool isTakenBack(CardTypeFunction function)
{
    return function == CardTypeFunction::VisitorCard || function == CardTypeFunction::SeasonTicket
        || function == CardTypeFunction::TemporaryCard;
}

QList<int> farEnds(const QSet<RelationWithKeys>& links, HandleType handle)
{
    // The sign of the handle tells which end the links were asked from: positive means the asking
    // side is the first id. For the links (7,3) and (7,4) a positive handle gives 3 and 4, a
    // negative one 7 and 7, so repeated ids stay in the list.
    const bool ownerFirst = int(handle) > 0;
    QList<int> far;
    for (const auto& link : links)
        far << (ownerFirst ? link.secondId : link.firstId);
    return far;
}

template <typename T>
QHash<int, std::shared_ptr<T>> byId(StoreEntityService& store, const QList<int>& ids)
{
    QHash<int, std::shared_ptr<T>> found;
    if (ids.isEmpty())
        return found;
    for (const auto& entity : store.getManyById(T::type, ids, EntityQueryMethod::Current))
        found.insert(entity->getId(), std::static_pointer_cast<T>(entity));
    return found;
}

// Card id -> the current function of its card type; cards without one are
// absent. Of two current card types (a set may add one without ending the
// other) the special one counts.
QHash<int, CardTypeFunction> functionsOf(StoreEntityService& store, const QList<int>& cardIds)
{
    const auto links = currentLinks(store, HandleType::CardCardTypeRelation_CardTypeHandle, cardIds);
    const auto types = byId<db::CardType>(store, farEnds(links, HandleType::CardCardTypeRelation_CardTypeHandle));
    QHash<int, CardTypeFunction> functions;
    for (const auto& link : links) {
        const auto type = types.value(link.secondId);
        // An ordinary type only fills a gap, while a special one also overwrites. A card linked to
        // a visitor type and a master type therefore ends as MasterCard in whichever order the
        // links arrive.
        if (type && (!functions.contains(link.firstId) || isSpecial(type->getFunction())))
            functions.insert(link.firstId, type->getFunction());
    }
    return functions;
}

// Card id -> its current owner.
QHash<int, std::shared_ptr<db::User>> ownersOf(StoreEntityService& store, const QList<int>& cardIds)
{
    const auto links = currentLinks(store, HandleType::CardUserRelation_UserHandle, cardIds);
    const auto users = byId<db::User>(store, farEnds(links, HandleType::CardUserRelation_UserHandle));
    QHash<int, std::shared_ptr<db::User>> owners;
    // In this relation the user is the first id and the card the second. A link whose user is no
    // longer current is skipped, so that card counts as having no owner.
    for (const auto& link : links) {
        if (const auto user = users.value(link.firstId))
            owners.insert(link.secondId, user);
    }
    return owners;
}

} // namespace

CardDeskStore::CardDeskStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> CardDeskStore::readForRecycling() const
{
    return std::make_shared<DataSet>();
}

std::shared_ptr<DataSet> CardDeskStore::readForBatchAssignment(const QList<int>& userIds) const
{
    auto data = std::make_shared<DataSet>();
    if (userIds.isEmpty())
        return data;
    const auto users =
        StoreEntityService::cloned(_store->getManyById(EntityType::User, userIds, EntityQueryMethod::Current));
    data->addEntities(DataSet::EntitySet(users.begin(), users.end()));
    return data;
}

void CardDeskStore::recycle(const QList<int>& cardIds) const
{
    if (cardIds.isEmpty())
        return;
    Transaction transaction(_store->transactions());
    const auto cards = byId<db::Card>(*_store, cardIds);
    const auto functions = functionsOf(*_store, cardIds);
    const auto owners = ownersOf(*_store, cardIds);
    // The whole list is checked before the first link ends.
    for (const int id : cardIds) {
        if (!cards.contains(id))
            throw APIException(APIException::InvalidData, QStringLiteral("A card no longer exists."));
        const auto function = functions.value(id, CardTypeFunction::UserCard);
        // Numbers stay out of the messages: not every operator may see them.
        if (function == CardTypeFunction::EmergencyCard || function == CardTypeFunction::DisasterCard)
            throw APIException(APIException::InvalidOperation,
                               QStringLiteral("Emergency and disaster cards are not recycled."));
        const auto owner = owners.value(id);
        // A season ticket without an owner passes, and so does a user card held by a guest; a user
        // card that nobody holds is refused.
        if (!isTakenBack(function) && !(owner && owner->getIsGuest()))
            throw APIException(APIException::InvalidOperation,
                               QStringLiteral("Only guest and temporary cards are recycled."));
    }

    auto ended = std::make_shared<DataSet>();
    const auto end = [&](HandleType handle) {
        const auto links = currentLinks(*_store, handle, cardIds);
        if (!links.isEmpty())
            ended->addRelations(links, DataSet::deletedTag);
    };
    end(HandleType::CardUserRelation_UserHandle);
    // A temporary card gives the card it stood in for back to its owner.
    end(HandleType::CardReplacedCardRelation_ReplacedCardHandle);
    // The same relation asked from its other end: a recycled card that another card stands in for
    // loses that link too.
    end(HandleType::CardReplacedCardRelation_ReplacedByHandle);
    if (!ended->getRelations().isEmpty())
        _store->persistDataSet(ended);

    // The owners were read before their links ended, so they still name the guests who have just
    // lost a card. A guest who gave back two cards occurs twice among them and is listed once.
    QList<int> guests;
    for (const auto& owner : owners) {
        if (owner->getIsGuest() && !guests.contains(owner->getId()))
            guests << owner->getId();
    }
    // This read has to follow the persist above, as it looks for links that survived it. A guest
    // who held cards 5 and 6 and gave back 5 is still found through 6 and stays active.
    const auto stillHeld = currentLinks(*_store, HandleType::CardUserRelation_CardsHandle, guests);
    for (const auto& link : stillHeld)
        guests.removeAll(link.firstId);
    if (!guests.isEmpty())
        UsersPageStore(_store).setActive(guests, false);
    transaction.commit();
}

std::shared_ptr<DataSet> CardDeskStore::readSpecialCards() const
{
    auto data = std::make_shared<DataSet>();
    const QVariantList special{int(CardTypeFunction::EmergencyCard), int(CardTypeFunction::MasterCard),
                               int(CardTypeFunction::DisasterCard)};
    const auto types = StoreEntityService::cloned(_store->getMany(
        EntityType::CardType, common::Predicate(common::Predicate::InList, db::CardType::Function, special),
        EntityQueryMethod::Current));
    QList<int> typeIds;
    for (const auto& type : types)
        typeIds << type->getId();
    data->addEntities(DataSet::EntitySet(types.begin(), types.end()));

    // The read goes outward from the special types: first their cards, then the statuses and
    // owners of those cards.
    const auto typeLinks = currentLinks(*_store, HandleType::CardCardTypeRelation_CardsHandle, typeIds);
    const QList<int> cardIds = farEnds(typeLinks, HandleType::CardCardTypeRelation_CardsHandle);
    const auto add = [&](EntityType type, const QList<int>& ids) {
        if (ids.isEmpty())
            return;
        const auto found = StoreEntityService::cloned(_store->getManyById(type, ids, EntityQueryMethod::Current));
        data->addEntities(DataSet::EntitySet(found.begin(), found.end()));
    };
    add(EntityType::Card, cardIds);
    data->addRelations(typeLinks);
    const auto statusLinks = currentLinks(*_store, HandleType::CardStatusRelation_StatusHandle, cardIds);
    add(EntityType::CardStatus, farEnds(statusLinks, HandleType::CardStatusRelation_StatusHandle));
    data->addRelations(statusLinks);
    const auto ownerLinks = currentLinks(*_store, HandleType::CardUserRelation_UserHandle, cardIds);
    add(EntityType::User, farEnds(ownerLinks, HandleType::CardUserRelation_UserHandle));
    data->addRelations(ownerLinks);
    // Plans hang on the card type and not on the card, hence the type ids here.
    data->addRelations(
        currentLinks(*_store, HandleType::DisasterPlansSpecialCardsRelation_DisasterPlanToTriggerHandle, typeIds));

    const auto plans = StoreEntityService::cloned(_store->getAll(EntityType::DisasterPlan, EntityQueryMethod::Current));
    data->addEntities(DataSet::EntitySet(plans.begin(), plans.end()));
    return data;
}

void CardDeskStore::saveSpecialCards(const std::shared_ptr<DataSet>& changes) const
{
    if (!changes)
        throw APIException(APIException::InvalidData, QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes,
                     {EntityType::Card, EntityType::CardType, EntityType::CardStatus, EntityType::DisasterPlan},
                     {RelationType::CardCardTypeRelation, RelationType::CardStatusRelation,
                      RelationType::DisasterPlansSpecialCardsRelation},
                     QStringLiteral("Only special cards with their card types and statuses can be saved here."));
    const auto cards = changes->getEntities().value(EntityType::Card);
    // The filter drops deleted entities, so a smaller count means that at least one card is marked
    // as deleted.
    if (changes->filterDeleted(EntityType::Card).size() != cards.size())
        throw APIException(APIException::InvalidData, QStringLiteral("Cards are not deleted here."));
    Transaction transaction(_store->transactions());
    // The set is stored before the owner check, so that the check reads types and owners as they
    // will be afterwards. A refusal below leaves without the commit.
    const auto idMap = _store->persistDataSet(changes);
    QSet<int> touched;
    // A new card has a provisional id in the set, and the map gives the stored one. Card -1 stored
    // as 120 is looked up as 120; card 45, absent from the map, stays 45.
    for (const auto& card : cards)
        touched << idMap.value(EntityType::Card).value(card->getId(), card->getId());
    for (const auto& link : changes->getRelations().value(RelationType::CardCardTypeRelation))
        touched << idMap.value(EntityType::Card).value(link.firstId, link.firstId);
    const QList<int> ids(touched.begin(), touched.end());
    const auto functions = functionsOf(*_store, ids);
    const auto owners = ownersOf(*_store, ids);
    // Only cards with a current owner come up here, so a special card that nobody holds passes.
    for (auto it = owners.begin(); it != owners.end(); ++it) {
        if (isSpecial(functions.value(it.key(), CardTypeFunction::UserCard)))
            throw APIException(APIException::InvalidOperation,
                               QStringLiteral("The card is already assigned to %1.").arg(it.value()->getDisplayName()));
    }
    transaction.commit();
}

} // namespace sarvik::backend
