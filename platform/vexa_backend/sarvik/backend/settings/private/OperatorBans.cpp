/*
 * Lists the operators whose lockout still runs and lifts lockouts by clearing their end. Both work
 * on the lockout end stored with the operator: listing compares it with the store's clock, lifting
 * only asks whether one is set. Lifting writes all cleared operators as one update in a
 * transaction.
 */
#include "sarvik/backend/settings/private/OperatorBans.h"

#include "sarvik/backend/settings/private/OperatorRoster.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using common::Predicate;
using db::Administrator;
using db::EntityType;

OperatorBans::OperatorBans(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> OperatorBans::banned() const
{
    auto data = std::make_shared<DataSet>();
    DataSet::EntitySet admins;
    for (const auto& entity : _store->getMany(EntityType::Administrator,
                                              Predicate(Predicate::Greater, Administrator::LockoutEnds, _store->now()),
                                              EntityQueryMethod::Current)) {
        // The digest is dropped from a clone, so the entity the store handed out keeps its own.
        auto admin = std::static_pointer_cast<Administrator>(entity->clone());
        OperatorRoster::dropDigest(*admin);
        admins << admin;
    }
    data->addEntities(admins);
    return data;
}

QList<QString> OperatorBans::forgive(const QList<int>& operatorIds)
{
    Transaction transaction(_store->transactions());
    DataSet::EntitySet lifted;
    QList<QString> names;
    for (const auto& entity : _store->getManyById(EntityType::Administrator, operatorIds, EntityQueryMethod::Current)) {
        auto admin = std::static_pointer_cast<Administrator>(entity);
        // Each operator found is named, even one without a lockout; ids the store does not find
        // are skipped.
        names << admin->getUsername();
        // An end already past is not null, so it is cleared as well.
        if (admin->getLockoutEnds().isNull())
            continue;
        admin->setLockoutEnds(QDateTime());
        lifted << admin;
    }
    if (!lifted.isEmpty()) {
        auto set = std::make_shared<DataSet>();
        set->addEntities(lifted, DataSet::updatedTag + Administrator::typeName);
        _store->persistDataSet(set);
    }
    transaction.commit();
    return names;
}

} // namespace sarvik::backend
