/*
 * Collects what the working store has to send for anti-passback into one data set. A fixed table
 * pairs type names with functions that add that type's changes, and both gather and portionOrder
 * walk it, so the reported order and the order of adding cannot drift apart. The area lookup is
 * independent of the table and reads the store directly.
 */
#include "accesscontrol/AntiPassbackChanges.h"

#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/ACUAntiPassbackConfigRelation.h"
#include "sarvik/db/APBExceptionGroupRulesRelation.h"
#include "sarvik/db/APBExceptionUserRulesRelation.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackAreaRulesRelation.h"
#include "sarvik/db/AntiPassbackConfig.h"

#include <array>

namespace sarvik::client {

namespace {

// One row of the table. The name is held by reference, so it has to be a static member that
// outlives the table, as T::typeName and R::typeName are.
struct Portion
{
    const QString& typeName;
    // A plain function pointer is enough because the lambdas stored here capture nothing; the
    // manager and the data set come in as arguments.
    void (*add)(EntityManager&, std::shared_ptr<common::DataSet>);
};

template <typename T>
Portion entityPortion()
{
    return {T::typeName, [](EntityManager& manager, std::shared_ptr<common::DataSet> set) {
                manager.addEntityChangesToDataSet<T>(std::move(set));
            }};
}

template <typename R>
Portion relationPortion()
{
    return {R::typeName, [](EntityManager& manager, std::shared_ptr<common::DataSet> set) {
                manager.addRelationChangesToDataSet<R>(std::move(set));
            }};
}

// Configurations before areas before their rules; of the links, the
// configurations', then the areas', then the exceptions'.
const std::array<Portion, 10>& portions()
{
    // Built once, on the first call. The size is checked both ways: an eleventh entry does not
    // compile, and neither does a missing one, since a Portion cannot be made without a name to
    // refer to.
    static const std::array<Portion, 10> table{
        entityPortion<db::AntiPassbackConfig>(),
        entityPortion<db::AntiPassbackAreaACU>(),
        entityPortion<db::APBRuleExceptionGroup>(),
        entityPortion<db::APBRuleExceptionUser>(),
        relationPortion<db::ACUAntiPassbackConfigRelation>(),
        relationPortion<db::ACUAntiPassbackAreaReadersRelation>(),
        relationPortion<db::ACUAntiPassbackAreaRelation>(),
        relationPortion<db::AntiPassbackAreaRulesRelation>(),
        relationPortion<db::APBExceptionGroupRulesRelation>(),
        relationPortion<db::APBExceptionUserRulesRelation>(),
    };
    return table;
}

} // namespace

std::shared_ptr<common::DataSet> AntiPassbackChanges::gather(EntityManager& manager)
{
    auto changes = manager.getDataSetForPersist();
    // Every portion adds to the same data set, so the table's order becomes the order of the
    // changes.
    for (const Portion& portion : portions())
        portion.add(manager, changes);
    return changes;
}

QStringList AntiPassbackChanges::portionOrder()
{
    QStringList names;
    for (const Portion& portion : portions())
        names << portion.typeName;
    return names;
}

QList<std::shared_ptr<db::AntiPassbackAreaACU>> AntiPassbackChanges::areas(EntityManager& manager)
{
    QList<std::shared_ptr<db::AntiPassbackAreaACU>> found;
    for (const auto& entity : manager.getAll(db::EntityType::AntiPassbackAreaACU, common::EntityQueryMethod::Current)) {
        if (auto area = std::dynamic_pointer_cast<db::AntiPassbackAreaACU>(entity))
            found << std::move(area);
    }
    return found;
}

} // namespace sarvik::client
