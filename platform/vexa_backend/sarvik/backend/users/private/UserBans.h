#pragma once

#include <QList>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// Users banned by the password-cracking protection: a ban lasts while the
// user's LockoutEnds lies ahead of the store's clock.
class UserBans
{
public:
    explicit UserBans(std::shared_ptr<StoreEntityService> store);

    // The current users banned now.
    std::shared_ptr<common::DataSet> banned() const;
    // Lifts the bans of the current users among the ids; others are left alone.
    void forgive(const QList<int>& userIds);

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
