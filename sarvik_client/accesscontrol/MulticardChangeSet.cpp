/*
 * Gathers the multicard part of a save into one data set. A fixed table pairs each type name with
 * a function that adds the manager's changes of that type, and addMulticardChanges runs the table
 * from top to bottom. leaveOutConfigs takes entries out of a set that is already filled, so it has
 * to run after the exports to have any effect on them.
 */
#include "accesscontrol/MulticardChangeSet.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardConfigReaderRelation.h"
#include "sarvik/db/MulticardConfigRulesRelation.h"
#include "sarvik/db/MulticardConfigZoneRelation.h"
#include "sarvik/db/MulticardExceptionGroupRulesRelation.h"
#include "sarvik/db/MulticardExceptionUserRulesRelation.h"
#include "sarvik/db/MulticardGroupRulesRelation.h"
#include "sarvik/db/MulticardGroupUser.h"
#include "sarvik/db/MulticardMandatoryUserRulesRelation.h"
#include "sarvik/db/MulticardRuleExceptionGroup.h"
#include "sarvik/db/MulticardRuleExceptionUser.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/MulticardRuleMandatoryUser.h"

namespace sarvik::client {

namespace {

// The type lives in the lambda's body and nothing is captured, so entries for different entity
// types share one struct and fit in one list.
template <typename T>
MulticardExport entityExport()
{
    return {T::typeName, [](EntityManager& manager, const std::shared_ptr<common::DataSet>& changes) {
                manager.addEntityChangesToDataSet<T>(changes);
            }};
}

// Same shape as entityExport, but for links between entities, which the manager adds through a
// separate call.
template <typename R>
MulticardExport relationExport()
{
    return {R::typeName, [](EntityManager& manager, const std::shared_ptr<common::DataSet>& changes) {
                manager.addRelationChangesToDataSet<R>(changes);
            }};
}

} // namespace

const QList<MulticardExport>& multicardExports()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<MulticardExport> exports{
        entityExport<db::MulticardConfig>(),
        entityExport<db::MulticardRuleExceptionGroup>(),
        entityExport<db::MulticardRuleExceptionUser>(),
        entityExport<db::MulticardRuleGroupMinimum>(),
        entityExport<db::MulticardRuleMandatoryUser>(),
        entityExport<db::MulticardGroupUser>(),
        relationExport<db::MulticardConfigReaderRelation>(),
        relationExport<db::MulticardConfigZoneRelation>(),
        relationExport<db::MulticardConfigRulesRelation>(),
        relationExport<db::MulticardExceptionGroupRulesRelation>(),
        relationExport<db::MulticardExceptionUserRulesRelation>(),
        relationExport<db::MulticardGroupRulesRelation>(),
        relationExport<db::MulticardMandatoryUserRulesRelation>(),
    };
    return exports;
}

void addMulticardChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& changes)
{
    for (const MulticardExport& each : multicardExports())
        each.add(manager, changes);
}

void leaveOutConfigs(common::DataSet& changes, const QList<std::shared_ptr<db::MulticardConfig>>& configs)
{
    if (configs.isEmpty())
        return;
    // Links name their ends by id, while the entities are taken out as objects, so both forms are
    // collected.
    QSet<int> ids;
    common::DataSet::EntitySet entities;
    for (const auto& config : configs) {
        ids << config->getId();
        entities << config;
    }
    changes.removeEntities(entities);
    const auto& relations = changes.getRelations();
    common::DataSet::RelationSet links;
    // In these two relations the configuration is the first end. With configuration 7 left out, a
    // link (7, 3) goes and a link (3, 7) stays.
    for (const db::RelationType type :
         {db::RelationType::MulticardConfigReaderRelation, db::RelationType::MulticardConfigZoneRelation}) {
        for (const auto& link : relations.value(type)) {
            if (ids.contains(link.firstId))
                links << link;
        }
    }
    // Here the configuration is the second end: for configuration 7, a link (40, 7) goes. Testing
    // firstId instead would drop links of whichever rule happens to have that id. The rule
    // entities themselves are not taken out.
    for (const auto& link : relations.value(db::RelationType::MulticardConfigRulesRelation)) {
        if (ids.contains(link.secondId))
            links << link;
    }
    // Links are gathered first and removed in one step, so the set does not change while it is
    // being read.
    changes.removeRelations(links);
}

QList<std::shared_ptr<db::MulticardConfig>> multicardConfigs(EntityManager& manager)
{
    QList<std::shared_ptr<db::MulticardConfig>> configs;
    for (const auto& entity : manager.getAll(db::EntityType::MulticardConfig, common::EntityQueryMethod::Current)) {
        if (auto config = std::dynamic_pointer_cast<db::MulticardConfig>(entity))
            configs << std::move(config);
    }
    return configs;
}

} // namespace sarvik::client
