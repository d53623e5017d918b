#pragma once

#include "sarvik/common/dto/CallerContext.h"

#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The anti-passback page's data: each controller's configuration and its
// areas of "in" and "out" readers with their exceptions.
class AntiPassbackStore
{
public:
    // holderName: the caller's operator, for the lock check of the saves.
    AntiPassbackStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller = {},
                      QString holderName = {});

    // The controllers with their readers (and the readers' doors), the
    // configurations, areas and exception rules, every user and access group
    // with their memberships, and the relations between them.
    std::shared_ptr<common::DataSet> read() const;
    // Configurations, areas, exceptions and their links only, in one
    // transaction. Each saved area of 3 to 50 characters belongs to one
    // controller in group 1 or 2 and holds readers of that controller, at
    // least one "in" and one "out", each reader in one area; each exception
    // names a stored group or user; a controller has one configuration.
    // Another session's write lock on a controller of the set refuses the
    // save. APIException(InvalidData, InvalidOperation) tells why.
    void save(const std::shared_ptr<common::DataSet>& changes);
    // Every controller's area enabled (true) or disabled, in one transaction.
    void activateAll(bool activate);
    // Forgets where the users are: every user's stored location goes.
    void resetLocations();

private:
    QSet<int> controllersOf(const common::DataSet& changes) const;
    void requireSoundConfigurations(const QSet<int>& configurations) const;
    void requireSoundAreas(const QSet<int>& areas) const;
    void requireSoundExceptions(const QSet<int>& areas) const;

    std::shared_ptr<StoreEntityService> _store;
    common::CallerContext _caller;
    QString _holderName;
};

} // namespace sarvik::backend
