#include "sarvik/backend/users/private/CardListActions.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::CardStatusState;
using db::EntityType;
using db::HandleType;

namespace {

constexpr int Active = int(CardStatusState::Active);
constexpr int Inactive = int(CardStatusState::Inactive);
constexpr int Lost = int(CardStatusState::Lost);

int activated(int state, bool active)
{
    if (active)
        return Active;
    return state == Lost ? Lost : Inactive;
}

int markedLost(int state, bool lost)
{
    if (lost)
        return Lost;
    return state == Active ? Active : Inactive;
}

QList<int> currentCards(StoreEntityService& store, const QList<int>& ids)
{
    QList<int> current;
    for (const auto& card : store.getManyById(EntityType::Card, ids, EntityQueryMethod::Current))
        current << card->getId();
    return current;
}

} // namespace

CardListActions::CardListActions(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

void CardListActions::setActive(const QList<int>& cardIds, bool active) const
{
    setStates(cardIds, &activated, active);
}

void CardListActions::setLost(const QList<int>& cardIds, bool lost) const
{
    setStates(cardIds, &markedLost, lost);
}

void CardListActions::activateStateless(const QList<int>& cardIds) const
{
    QSet<int> stated;
    for (const auto& link : currentLinks(*_store, HandleType::CardStatusRelation_StatusHandle, cardIds))
        stated << link.firstId;
    QList<int> stateless;
    for (const int card : cardIds) {
        if (!stated.contains(card))
            stateless << card;
    }
    if (!stateless.isEmpty())
        setActive(stateless, true);
}

// A card without a status entity gets one.
void CardListActions::setStates(const QList<int>& cardIds, int (*next)(int state, bool flag), bool flag) const
{
    Transaction transaction(_store->transactions());
    const QList<int> cards = currentCards(*_store, cardIds);
    QHash<int, int> statusOf; // card -> status
    for (const auto& link : currentLinks(*_store, HandleType::CardStatusRelation_StatusHandle, cards))
        statusOf.insert(link.firstId, link.secondId);
    DataSet::EntitySet changed;
    DataSet::EntitySet created;
    DataSet::RelationSet links;
    for (const int card : cards) {
        auto status = statusOf.contains(card) ? std::static_pointer_cast<db::CardStatus>(
                          _store->getById(EntityType::CardStatus, statusOf.value(card), EntityQueryMethod::All))
                                              : nullptr;
        const bool fresh = !status;
        if (fresh)
            status = std::static_pointer_cast<db::CardStatus>(_store->create(EntityType::CardStatus));
        const int before = fresh ? 0 : int(status->getState());
        const int after = next(before, flag);
        if (!fresh && before == after)
            continue;
        status->setState(CardStatusState(after));
        if (fresh) {
            created << status;
            links << RelationWithKeys(std::make_shared<db::CardStatusRelation>(), card, status->getId());
        } else {
            changed << status;
        }
    }
    auto set = std::make_shared<DataSet>();
    if (!created.isEmpty())
        set->addEntities(created, DataSet::createdTag + db::CardStatus::typeName);
    if (!changed.isEmpty())
        set->addEntities(changed, DataSet::updatedTag + db::CardStatus::typeName);
    if (!links.isEmpty())
        set->addRelations(links, DataSet::createdTag);
    if (!created.isEmpty() || !changed.isEmpty())
        _store->persistDataSet(set);
    transaction.commit();
}

void CardListActions::remove(const QList<int>& cardIds) const
{
    Transaction transaction(_store->transactions());
    const QList<int> cards = currentCards(*_store, cardIds);
    QStringList replaced;
    for (const auto& link : currentLinks(*_store, HandleType::CardReplacedCardRelation_ReplacedByHandle, cards)) {
        const auto card = std::static_pointer_cast<db::Card>(
            _store->getById(EntityType::Card, link.secondId, EntityQueryMethod::All));
        replaced << (card ? card->getNumber() : QString::number(link.secondId));
    }
    if (!replaced.isEmpty()) {
        replaced.sort();
        throw APIException(APIException::InvalidData,
                           QStringLiteral("Replaced cards can not be removed, ") + replaced.join(QLatin1Char(',')));
    }
    if (cards.isEmpty())
        return;
    const auto statusLinks = currentLinks(*_store, HandleType::CardStatusRelation_StatusHandle, cards);
    DataSet::RelationSet ended = statusLinks;
    for (const HandleType handle :
         {HandleType::CardUserRelation_UserHandle, HandleType::CardCardTypeRelation_CardTypeHandle,
          HandleType::CardReplacedCardRelation_ReplacedCardHandle})
        ended.unite(currentLinks(*_store, handle, cards));
    // The links end first, so that no current link points at an ended card.
    if (!ended.isEmpty()) {
        auto links = std::make_shared<DataSet>();
        links->addRelations(ended, DataSet::deletedTag);
        _store->persistDataSet(links);
    }
    DataSet::EntitySet statuses;
    for (const auto& link : statusLinks) {
        if (const auto status = _store->getById(EntityType::CardStatus, link.secondId, EntityQueryMethod::Current))
            statuses << status;
    }
    DataSet::EntitySet removed;
    for (const auto& card : _store->getManyById(EntityType::Card, cards, EntityQueryMethod::Current))
        removed << card;
    auto entities = std::make_shared<DataSet>();
    entities->addEntities(removed, DataSet::deletedTag + db::Card::typeName);
    if (!statuses.isEmpty())
        entities->addEntities(statuses, DataSet::deletedTag + db::CardStatus::typeName);
    _store->persistDataSet(entities);
    transaction.commit();
}

} // namespace sarvik::backend
