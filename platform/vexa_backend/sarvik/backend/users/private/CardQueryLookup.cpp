#include "sarvik/backend/users/private/CardQueryLookup.h"

#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/IHistoric.h"
#include "sarvik/db/Relation.h"
#include "sarvik/db/User.h"

#include <optional>
#include <tuple>

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::HandleType;

namespace {

// The current links of the handle, with the entities at their far ends.
QList<int> addLinked(StoreEntityService& store, DataSet& data, HandleType handle, EntityType farType, int ownerId)
{
    const auto links = currentLinks(store, handle, {ownerId});
    if (links.isEmpty())
        return {};
    const bool ownerFirst = int(handle) > 0;
    QList<int> far;
    for (const auto& link : links)
        far << (ownerFirst ? link.secondId : link.firstId);
    const auto found = store.getManyById(farType, far, EntityQueryMethod::Current);
    data.addEntities(DataSet::EntitySet(found.begin(), found.end()));
    data.addRelations(links);
    return far;
}

struct OwnerLink
{
    std::shared_ptr<db::Entity> owner;
    RelationWithKeys link;
};

// The open link of the card to its owner, else the one that ended last.
std::optional<OwnerLink> lastOwner(StoreEntityService& store, int cardId)
{
    const HandleType handle = HandleType::CardUserRelation_UserHandle;
    const auto found = store.getRelationsOf(handle, {cardId}, common::RelationQueryMethod::All, EntityQueryMethod::All);
    std::optional<OwnerLink> best;
    std::tuple<bool, QDateTime, QDateTime> bestRank;
    for (const auto& pair : found.value(cardId)) {
        if (!pair.first)
            continue;
        const auto record = pair.second ? pair.second : db::createRelation(db::RelationType::CardUserRelation);
        const auto* historic = dynamic_cast<const db::IHistoric*>(record.get());
        const bool open = !historic || !historic->isHistoricEnded();
        const std::tuple<bool, QDateTime, QDateTime> rank{open, historic ? historic->getHistoricValidTo() : QDateTime(),
                                                          historic ? historic->getHistoricValidFrom() : QDateTime()};
        if (best && !(bestRank < rank))
            continue;
        best = OwnerLink{pair.first, RelationWithKeys(record, pair.first->getId(), cardId)};
        bestRank = rank;
    }
    return best;
}

// Who the owner is, without anything else of his.
std::shared_ptr<db::Entity> namesOnly(const db::User& user)
{
    const auto names =
        std::static_pointer_cast<db::User>(db::createEntity(EntityType::User, true, nullptr, user.getId()));
    names->setFirstName(user.getFirstName());
    names->setLastName(user.getLastName());
    names->setDisplayName(user.getDisplayName());
    names->setIsGuest(user.getIsGuest());
    names->setIsActive(user.getIsActive());
    return names;
}

std::shared_ptr<db::Entity> fullNameOnly(const db::Administrator& admin)
{
    const auto issuer = std::static_pointer_cast<db::Administrator>(
        db::createEntity(EntityType::Administrator, true, nullptr, admin.getId()));
    issuer->setFullName(admin.getFullName());
    return issuer;
}

} // namespace

CardQueryLookup::CardQueryLookup(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> CardQueryLookup::read(int cardId, bool personalDetails) const
{
    auto& store = *_store;
    const auto card = store.getById(EntityType::Card, cardId, EntityQueryMethod::Current);
    if (!card)
        throw common::APIException(common::APIException::InvalidData, QStringLiteral("No card has this id."));
    auto data = std::make_shared<DataSet>();
    data->addEntities({card});
    for (const int type :
         addLinked(store, *data, HandleType::CardCardTypeRelation_CardTypeHandle, EntityType::CardType, cardId)) {
        addLinked(store, *data, HandleType::DisasterPlansSpecialCardsRelation_DisasterPlanToTriggerHandle,
                  EntityType::DisasterPlan, type);
    }
    addLinked(store, *data, HandleType::CardStatusRelation_StatusHandle, EntityType::CardStatus, cardId);

    const auto issuerLinks = currentLinks(store, HandleType::CardIssuerRelation_IssuerHandle, {cardId});
    for (const auto& link : issuerLinks) {
        const auto admin = std::static_pointer_cast<db::Administrator>(
            store.getById(EntityType::Administrator, link.secondId, EntityQueryMethod::All));
        if (!admin)
            continue;
        data->addEntities({fullNameOnly(*admin)});
        data->addRelations({link});
    }

    const auto owner = lastOwner(store, cardId);
    if (!owner)
        return data;
    const auto& user = static_cast<const db::User&>(*owner->owner);
    data->addEntities({personalDetails ? owner->owner : namesOnly(user)});
    data->addRelations({owner->link});
    const int userId = user.getId();
    addLinked(store, *data, HandleType::GuestTypeUsersRelation_GuestTypeHandle, EntityType::GuestType, userId);
    addLinked(store, *data, HandleType::TicketRuleUsersRelation_TicketRuleHandle, EntityType::TicketRule, userId);
    if (personalDetails) {
        addLinked(store, *data, HandleType::DepartmentUserRelation_DepartmentHandle, EntityType::Department, userId);
        addLinked(store, *data, HandleType::AccessGroupUserRelation_AccessGroupHandle, EntityType::AccessGroup, userId);
    }
    return data;
}

} // namespace sarvik::backend
