#pragma once

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/db/EntityType.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The multicard page's data: per location (a reader or an access zone) one
// configuration of group rules, mandatory users and exceptions.
class MulticardStore
{
public:
    // holderName: the caller's operator, for the lock check of the saves.
    MulticardStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller = {},
                   QString holderName = {});

    // The readers with their controllers and doors, the access zones with
    // their doors (a reader leading into a zone is the zone's location), the
    // configurations with their rules, every user and access group with
    // their memberships, and the relations between them.
    std::shared_ptr<common::DataSet> read() const;
    // Configurations, rules and their links only, in one transaction. Each
    // saved configuration has one location, which has no other; each group
    // rule a minimum of at least 1 and at least one group, no group in
    // another rule or an exception of the same configuration; exceptions and
    // mandatory users name stored groups and users. Another session's write
    // lock on a location's controller (or zone) refuses the save.
    // APIException(InvalidData, InvalidOperation) tells why.
    void save(const std::shared_ptr<common::DataSet>& changes);
    // Every configuration enabled (true) or disabled, in one transaction.
    void activateAll(bool activate);

private:
    void requireSoundConfigurations(const QSet<int>& configurations) const;
    void requireSoundRules(const QSet<int>& rules) const;

    std::shared_ptr<StoreEntityService> _store;
    common::CallerContext _caller;
    QString _holderName;
};

} // namespace sarvik::backend
