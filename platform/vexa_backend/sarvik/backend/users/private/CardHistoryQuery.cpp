#include "sarvik/backend/users/private/CardHistoryQuery.h"

#include "sarvik/backend/records/ProjectionLinks.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardIssuerRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/User.h"

#include <algorithm>
#include <functional>

namespace sarvik::backend {

namespace {

using HistoryRow = CardHistoryQuery::Row;
using common::EntityQueryMethod;
using common::RelationQueryMethod;
using common::RelationWithKeys;
using Links = QHash<int, StoreEntityService::EntityRelationList>;

std::optional<QString> nonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QDateTime> valid(const QDateTime& time)
{
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

// Every record, ended ones and those to ended entities included.
Links allLinks(StoreEntityService& store, db::HandleType handle, const QList<int>& ownerIds)
{
    return ownerIds.isEmpty()
        ? Links()
        : store.getRelationsOf(handle, ownerIds, RelationQueryMethod::All, EntityQueryMethod::All);
}

QString issuerName(const db::Administrator& admin)
{
    return admin.getFullName().isEmpty() ? admin.getUsername() : admin.getFullName();
}

// One history source: the handle from the card, whether the card is the
// record's first end, and what the linked entity puts into a row.
struct Source
{
    db::HandleType handle;
    bool cardFirst;
    std::function<void(HistoryRow&, const db::Entity&)> fill;
};

const QList<Source>& sources()
{
    static const QList<Source> list{
        {db::CardUserRelation::UserHandle, false,
         [](HistoryRow& row, const db::Entity& entity) {
             const auto& user = static_cast<const db::User&>(entity);
             row.userId = user.getId();
             row.userName = user.getDisplayName();
         }},
        {db::CardStatusRelation::StatusHandle, true,
         [](HistoryRow& row, const db::Entity& entity) {
             row.statusState = int(static_cast<const db::CardStatus&>(entity).getState());
         }},
        {db::CardCardTypeRelation::CardTypeHandle, true,
         [](HistoryRow& row, const db::Entity& entity) {
             const auto& type = static_cast<const db::CardType&>(entity);
             row.cardTypeKind = int(type.getKind());
             row.cardTypeFunction = int(type.getFunction());
         }},
        {db::CardIssuerRelation::IssuerHandle, true,
         [](HistoryRow& row, const db::Entity& entity) {
             const auto& admin = static_cast<const db::Administrator&>(entity);
             row.issuerId = admin.getId();
             row.issuerName = issuerName(admin);
         }},
    };
    return list;
}

} // namespace

CardHistoryQuery::Response CardHistoryQuery::read(const std::optional<int>& cardId,
                                                  const std::optional<int>& userId) const
{
    if (bool(cardId) == bool(userId))
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("The history is of one card or of one user."));
    Response response;
    auto data = std::make_shared<common::DataSet>();
    QSet<QPair<int, int>> added;
    const auto addOnce = [&data, &added](const std::shared_ptr<db::Entity>& entity) {
        if (!added.contains({int(entity->getType()), entity->getId()})) {
            added.insert({int(entity->getType()), entity->getId()});
            data->addEntities({entity});
        }
    };
    QList<int> cardIds;
    if (cardId) {
        cardIds << *cardId;
    } else {
        if (const auto user = _store.getById(db::EntityType::User, *userId, EntityQueryMethod::All))
            addOnce(user->clone());
        const auto held = allLinks(_store, db::CardUserRelation::CardsHandle, {*userId});
        for (const auto& [card, relation] : held.value(*userId)) {
            if (card && !cardIds.contains(card->getId()))
                cardIds << card->getId();
        }
    }

    // Rows carry a sort key: start, card, source.
    QList<QPair<std::tuple<QDateTime, int, int>, HistoryRow>> keyed;
    const auto cards = cardIds.isEmpty() ? StoreEntityService::EntityList()
                                         : _store.getManyById(db::EntityType::Card, cardIds, EntityQueryMethod::All);
    QList<std::shared_ptr<db::Card>> served;
    QList<int> stored;
    for (const auto& entity : cards) {
        served << servedCopy<db::Card>(entity, _viewer);
        addOnce(served.last());
        stored << served.last()->getId();
    }
    for (int kind = 0; kind < sources().size(); ++kind) {
        const Source& source = sources().at(kind);
        const auto links = allLinks(_store, source.handle, stored);
        for (const auto& card : qAsConst(served)) {
            for (const auto& [linked, relation] : links.value(card->getId())) {
                const auto historic = std::dynamic_pointer_cast<db::HistoricRelation>(relation);
                if (!linked || !historic)
                    continue;
                HistoryRow row;
                row.cardId = card->getId();
                row.cardNumber = nonEmpty(card->getNumber());
                row.formattedNumberData = nonEmpty(card->getFormattedNumberData());
                row.validFrom = valid(historic->getHistoricValidFrom());
                row.validTo = valid(historic->getHistoricValidTo());
                source.fill(row, *linked);
                keyed << qMakePair(std::make_tuple(historic->getHistoricValidFrom(), card->getId(), kind), row);
                // Operator records stay in the backend: the rows name the issuer.
                if (linked->getType() == db::EntityType::Administrator)
                    continue;
                addOnce(linked->clone());
                data->addRelations({source.cardFirst ? RelationWithKeys(relation, card->getId(), linked->getId())
                                                     : RelationWithKeys(relation, linked->getId(), card->getId())});
            }
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : qAsConst(keyed))
        response.rows_ << entry.second;
    response.totalCount_ = response.rows_.size();
    response.dataSet_ = APIDataSanitizer::prepareForAPI(data, _viewer);
    return response;
}

} // namespace sarvik::backend
