#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// Operators locked out by the password-cracking protection: a ban lasts
// while the operator's LockoutEnds lies ahead of the store's clock.
class OperatorBans
{
public:
    explicit OperatorBans(std::shared_ptr<StoreEntityService> store);

    // The operators banned now, without their password hashes.
    std::shared_ptr<common::DataSet> banned() const;
    // Lifts the bans of the current operators among the ids; returns the
    // login names lifted, whose failed log-ins are to be forgotten too.
    QList<QString> forgive(const QList<int>& operatorIds);

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
