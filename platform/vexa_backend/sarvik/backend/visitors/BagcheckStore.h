#pragma once

#include "sarvik/common/dto/CallerContext.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/db/EntityType.h"

#include <QHash>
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

// The bag-check page's data: per location (a reader or an access zone) one
// configuration with its check-group rules and its excepted groups and users.
class BagcheckStore
{
public:
    // A rule's probability is a level: 0 disabled, 1 to 14 the steps of
    // probabilityPermille, above 14 the configuration's default.
    static constexpr int HighestLevel = 14;
    // A level's share in thousandths; the default's is the configuration's
    // default probability, a percent.
    static int probabilityPermille(int level, int defaultPercent);
    // The default probability, a percent, in thousandths.
    static int defaultPermille(int percent);

    // holderName: the caller's operator, for the lock check of the saves.
    BagcheckStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller = {},
                  QString holderName = {});

    // The readers with their controllers, the access zones, the
    // configurations with all their rules, every access group and user with
    // their memberships, and the relations between them.
    std::shared_ptr<common::DataSet> read() const;
    // Configurations, rules and their links, and of a controller only the
    // time of an AUX relay that one of its readers' configurations signals
    // on, in one transaction. Each saved configuration has one location,
    // which has no other; a default probability of 0 to 100; each
    // check-group rule at least one group and a level of 0 or more; no group
    // in two rules of one configuration, nor in a rule and an exception;
    // exceptions name stored groups and users. Another session's write lock
    // on a location's controller (or zone), or on a changed controller,
    // refuses the save. APIException(InvalidData, InvalidOperation) tells why.
    void save(const std::shared_ptr<common::DataSet>& changes);
    // Every configuration enabled (true) or disabled, in one transaction.
    void activateAll(bool activate);

private:
    void requireSoundConfigurations(const QSet<int>& configurations) const;
    void requireSoundRules(const QSet<int>& rules) const;
    // Controller id -> the relays (BagcheckConfigAuxAlertMode flags) whose
    // time the set changes; any other controller change is refused.
    QHash<int, int> relayTimesOf(const common::DataSet& changes) const;
    void requireAlertRelays(const QHash<int, int>& relaysOf) const;

    std::shared_ptr<StoreEntityService> _store;
    common::CallerContext _caller;
    QString _holderName;
};

} // namespace sarvik::backend
