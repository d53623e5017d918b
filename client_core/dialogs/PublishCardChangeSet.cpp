/*
 * Prepares the data of a publish save and the ids to announce for it. The functions keep no state
 * of their own: the data set passed in carries the work from one to the next. Trimming finds cards
 * to drop only once the pending changes have been gathered into the set, and the id collection
 * sees the set as it stands when called, joined with the ids and people passed beside it.
 */
#include "dialogs/PublishCardChangeSet.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardReplacedCardRelation.h"
#include "sarvik/db/CardReplacementRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/GuestEscortingUserRelation.h"
#include "sarvik/db/GuestTypeUsersRelation.h"
#include "sarvik/db/TicketRuleUsersRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserEscortedGuestsRelation.h"
#include "sarvik/db/VisitorCompany.h"
#include "sarvik/db/VisitorCompanyUserRelation.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace sarvik::client {

void PublishCardChangeSet::addPublishChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& dataSet)
{
    manager.addEntityChangesToDataSet<db::User>(dataSet);
    manager.addEntityChangesToDataSet<db::VisitorCompany>(dataSet);
    manager.addEntityChangesToDataSet<db::Card>(dataSet);
    manager.addEntityChangesToDataSet<db::CardType>(dataSet);
    // Relations follow the entities they link by id, so a new entity type belongs above this line
    // and a new relation type below it.
    manager.addRelationChangesToDataSet<db::VisitorCompanyUserRelation>(dataSet);
    manager.addRelationChangesToDataSet<db::CardCardTypeRelation>(dataSet);
    manager.addRelationChangesToDataSet<db::CardUserRelation>(dataSet);
    manager.addRelationChangesToDataSet<db::GuestTypeUsersRelation>(dataSet);
    manager.addRelationChangesToDataSet<db::CardReplacedCardRelation>(dataSet);
    manager.addRelationChangesToDataSet<db::CardReplacementRelation>(dataSet);
    manager.addRelationChangesToDataSet<db::TicketRuleUsersRelation>(dataSet);
    manager.addRelationChangesToDataSet<db::UserEscortedGuestsRelation>(dataSet);
    manager.addRelationChangesToDataSet<db::GuestEscortingUserRelation>(dataSet);
}

void PublishCardChangeSet::removeCardsWithoutRow(common::DataSet& dataSet,
                                                 const QList<std::shared_ptr<db::Card>>& rowCards)
{
    // Removals are collected first and applied after the loops, so the containers being walked
    // stay unchanged and the lookups by id can still find the cards.
    common::DataSet::RelationSet relations;
    common::DataSet::EntitySet entities;
    // Turns a relation's card id into the card object. The result is compared by pointer below, so
    // it must be the same instance the data set lists.
    const auto card = [&dataSet](int id) {
        return queryEntities<db::Card>(dataSet, id, nullptr, EntityQuerySource::Cache);
    };
    for (const auto& dropped : entitiesInDataSet<db::Card>(dataSet)) {
        // Rows are matched by pointer too: another object with the same id does not keep a card in
        // the set.
        if (rowCards.contains(dropped))
            continue;
        for (const auto& portion : dataSet.getRelations()) {
            for (const auto& entry : portion) {
                const auto type = entry.relation->getType();
                // The card is the first id in this relation but the second in the user relation.
                // When card 5 is dropped, the entry (5, 2) goes together with card type 2, while
                // the user entry (9, 5) goes alone and user 9 stays.
                if (type == db::RelationType::CardCardTypeRelation) {
                    const auto cardType =
                        queryEntities<db::CardType>(dataSet, entry.secondId, nullptr, EntityQuerySource::Cache);
                    if (cardType && card(entry.firstId) == dropped) {
                        relations.insert(entry);
                        entities.insert(cardType);
                    }
                } else if (type == db::RelationType::CardUserRelation && card(entry.secondId) == dropped) {
                    relations.insert(entry);
                }
            }
        }
        entities.insert(dropped);
    }
    dataSet.removeRelations(relations);
    dataSet.removeEntities(entities);
}

QByteArray PublishCardChangeSet::encodePhoto(const QImage& picked)
{
    QByteArray photo;
    if (!picked.isNull()) {
        QImage canvas(picked.size(), QImage::Format_RGB32);
        // JPEG has no transparency, so the photo is flattened onto an opaque canvas of its own
        // size. A new QImage starts with undefined pixels, which would show through wherever the
        // photo is transparent.
        canvas.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, so painting has
        // finished before the canvas is encoded.
        QPainter(&canvas).drawImage(0, 0, picked);
        QBuffer buffer(&photo);
        buffer.open(QIODevice::WriteOnly);
        canvas.save(&buffer, "JPEG");
    }
    return photo;
}

// The user must not be null, as its id is read unconditionally; the previous owner may be. Ids
// found by several routes appear once, because both results are sets.
PublishCardChangeSet::UploadIds PublishCardChangeSet::touched(const common::DataSet& dataSet, const QSet<int>& savedIds,
                                                              EntityManager& manager, const QList<int>& removedCardIds,
                                                              const std::shared_ptr<db::User>& user,
                                                              const std::shared_ptr<db::User>& newCardPreviousOwner)
{
    constexpr auto Current = common::EntityQueryMethod::Current;
    QSet<int> cardIds = savedIds;
    QSet<int> userIds;
    for (const auto& card : dataSet.getEntities().value(db::EntityType::Card))
        cardIds.insert(card->getId());
    for (const auto& entry : dataSet.getRelations().value(db::RelationType::CardUserRelation))
        cardIds.insert(entry.secondId);
    for (const auto& entry : dataSet.getRelations().value(db::RelationType::CardReplacementRelation))
        cardIds.insert(entry.firstId);
    // Owners come from the manager's current state, since a saved card need not be in the data
    // set. An id that is not found, or a card without an owner, adds no user.
    for (const int id : savedIds) {
        if (const auto card = manager.getById<db::Card>(id, Current)) {
            if (const auto owner = card->getUser())
                userIds.insert(owner->getId());
        }
    }
    // A changed user brings in the cards they hold, changed or not: user 9 holding cards 5 and 6
    // adds user 9 and both cards.
    for (const auto& entity : dataSet.getEntities().value(db::EntityType::User)) {
        userIds.insert(entity->getId());
        if (const auto person = std::dynamic_pointer_cast<db::User>(entity)) {
            for (const auto& card : person->getCards())
                cardIds.insert(card->getId());
        }
    }
    for (const int id : qAsConst(removedCardIds))
        cardIds.insert(id);
    userIds.insert(user->getId());
    if (newCardPreviousOwner)
        userIds.insert(newCardPreviousOwner->getId());
    return {cardIds, userIds};
}

} // namespace sarvik::client
