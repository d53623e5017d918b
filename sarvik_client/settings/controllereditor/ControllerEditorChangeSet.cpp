#include "settings/controllereditor/ControllerEditorChangeSet.h"

#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUPowerSupplyRelation.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckConfigReaderRelation.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlansAuxRelayACUsRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/EvacuationAreaACUsRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/ReaderSupportedCardTypesRelation.h"

namespace sarvik::client {

template QSet<common::RelationWithKeys>
    toRelationKeySet<db::ACUPowerSupplyRelation>(QList<RelationTriple<db::ACUPowerSupplyRelation>>);
template QSet<common::RelationWithKeys>
    toRelationKeySet<db::BagcheckConfigReaderRelation>(QList<RelationTriple<db::BagcheckConfigReaderRelation>>);
template QSet<common::RelationWithKeys> toRelationKeySet<db::DisasterPlansAuxRelayACUsRelation>(
    QList<RelationTriple<db::DisasterPlansAuxRelayACUsRelation>>);
template QSet<common::RelationWithKeys>
    toRelationKeySet<db::DoorReaderRelation>(QList<RelationTriple<db::DoorReaderRelation>>);
template QSet<common::RelationWithKeys>
    toRelationKeySet<db::EvacuationAreaACUsRelation>(QList<RelationTriple<db::EvacuationAreaACUsRelation>>);
template QSet<common::RelationWithKeys>
    toRelationKeySet<db::ReaderACURelation>(QList<RelationTriple<db::ReaderACURelation>>);
template QSet<common::RelationWithKeys>
    toRelationKeySet<db::ReaderSupportedCardTypesRelation>(QList<RelationTriple<db::ReaderSupportedCardTypesRelation>>);

void addControllerEditorChanges(EntityManager& entityManager, const std::shared_ptr<common::DataSet>& dataSet)
{
    entityManager.addEntityChangesToDataSet<db::ACU>(dataSet);
    entityManager.addEntityChangesToDataSet<db::PowerSupplyUnit>(dataSet);
    entityManager.addEntityChangesToDataSet<db::Door>(dataSet);
    entityManager.addEntityChangesToDataSet<db::Reader>(dataSet);
    entityManager.addEntityChangesToDataSet<db::CardType>(dataSet);
    entityManager.addEntityChangesToDataSet<db::BagcheckConfig>(dataSet);
    entityManager.addEntityChangesToDataSet<db::DisasterPlan>(dataSet);
    entityManager.addRelationChangesToDataSet<db::ReaderSupportedCardTypesRelation>(dataSet);
    entityManager.addRelationChangesToDataSet<db::ACUPowerSupplyRelation>(dataSet);
    entityManager.addRelationChangesToDataSet<db::ReaderACURelation>(dataSet);
    entityManager.addRelationChangesToDataSet<db::DoorReaderRelation>(dataSet);
    entityManager.addRelationChangesToDataSet<db::BagcheckConfigReaderRelation>(dataSet);
    entityManager.addRelationChangesToDataSet<db::EvacuationAreaACUsRelation>(dataSet);
    entityManager.addRelationChangesToDataSet<db::DisasterPlansAuxRelayACUsRelation>(dataSet);
}

} // namespace sarvik::client
