/*
 * Collects the pending changes of an EntityManager into the one data set that a save sends. Each
 * method starts from getDataSetForPersist and adds only the entity and relation types its own save
 * covers, so changes of other types in the same manager are left out unnoticed. Entities are added
 * before the relations that link them.
 */
#include "users/CardAssignmentChanges.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlansSpecialCardsRelation.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

std::shared_ptr<common::DataSet> CardAssignmentChanges::gatherBatchAssignment(EntityManager& manager)
{
    // Users are not collected: a card is given to somebody by its CardUserRelation alone, so a
    // changed user would not be saved from here.
    auto changes = manager.getDataSetForPersist();
    manager.addEntityChangesToDataSet<db::Card>(changes);
    manager.addEntityChangesToDataSet<db::CardType>(changes);
    manager.addRelationChangesToDataSet<db::CardCardTypeRelation>(changes);
    manager.addRelationChangesToDataSet<db::CardUserRelation>(changes);
    return changes;
}

// Cards are never deleted here: a card taken out of service stays.
std::shared_ptr<common::DataSet> CardAssignmentChanges::gatherSpecialCards(EntityManager& manager)
{
    auto changes = manager.getDataSetForPersist();
    manager.addEntityChangesToDataSet<db::Card>(changes);
    manager.addEntityChangesToDataSet<db::CardType>(changes);
    manager.addEntityChangesToDataSet<db::CardStatus>(changes);
    manager.addEntityChangesToDataSet<db::DisasterPlan>(changes);
    manager.addRelationChangesToDataSet<db::CardCardTypeRelation>(changes);
    manager.addRelationChangesToDataSet<db::CardStatusRelation>(changes);
    manager.addRelationChangesToDataSet<db::DisasterPlansSpecialCardsRelation>(changes);
    // The deleted cards are looked up under the deleted tag joined with the card's type name, and
    // can be taken out only after the card changes were added above.
    changes->removeEntities(changes->getTaggedEntities().value(common::DataSet::deletedTag + db::Card::typeName));
    return changes;
}

std::shared_ptr<common::DataSet> CardAssignmentChanges::gatherTestCards(EntityManager& manager)
{
    // Here the users are new too, so they go in along with their cards.
    auto changes = manager.getDataSetForPersist();
    manager.addEntityChangesToDataSet<db::User>(changes);
    manager.addEntityChangesToDataSet<db::CardType>(changes);
    manager.addEntityChangesToDataSet<db::Card>(changes);
    manager.addRelationChangesToDataSet<db::CardUserRelation>(changes);
    manager.addRelationChangesToDataSet<db::CardCardTypeRelation>(changes);
    return changes;
}

} // namespace sarvik::client
