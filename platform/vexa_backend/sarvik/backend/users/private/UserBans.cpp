/*
 * Lists the users whose lockout still runs by the store's clock, and lifts lockouts by clearing
 * their end time in one transaction.
 */
#include "sarvik/backend/users/private/UserBans.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/User.h"

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using common::Predicate;
using db::EntityType;

UserBans::UserBans(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<DataSet> UserBans::banned() const
{
    auto data = std::make_shared<DataSet>();
    const auto users =
        _store->getMany(EntityType::User, Predicate(Predicate::Greater, db::User::LockoutEnds, _store->now()),
                        EntityQueryMethod::Current);
    data->addEntities(DataSet::EntitySet(users.begin(), users.end()));
    return data;
}

void UserBans::forgive(const QList<int>& userIds)
{
    Transaction transaction(_store->transactions());
    DataSet::EntitySet lifted;
    for (const auto& entity : _store->getManyById(EntityType::User, userIds, EntityQueryMethod::Current)) {
        auto user = std::static_pointer_cast<db::User>(entity);
        // Users without a lockout time are left out of the update. One that has already passed is
        // cleared as well, since the test is for null and not against the clock.
        if (user->getLockoutEnds().isNull())
            continue;
        user->setLockoutEnds(QDateTime());
        lifted << user;
    }
    if (!lifted.isEmpty()) {
        auto set = std::make_shared<DataSet>();
        // The tag marks the entities as updates of stored users. When nothing was lifted, no data
        // set is persisted at all.
        set->addEntities(lifted, DataSet::updatedTag + db::User::typeName);
        _store->persistDataSet(set);
    }
    transaction.commit();
}

} // namespace sarvik::backend
