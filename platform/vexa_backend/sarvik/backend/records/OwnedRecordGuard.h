#pragma once

#include "sarvik/db/EntityType.h"

#include <QMap>
#include <QSet>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The records each operator owns through an owner link to its record: saved
// filters, preferences, dashboard settings (with their pinned pages) and
// view preferences. The owner is always the caller's session's operator,
// never a name or id in the data. Whatever a service's rule lets through, a
// data set may touch only the caller's own: a stored id (above 0) of such a
// record must be one of the caller's, whether or not the record is marked
// stored; a link from such a record must start at one of the caller's or at
// one the set inserts; and an owner link must end at the caller.
class OwnedRecordGuard
{
public:
    explicit OwnedRecordGuard(std::shared_ptr<StoreEntityService> store);

    // Throws AccessDeniedException(AccessDenied) for a record or link of
    // another operator, and APIException(InvalidData) for one of the caller's
    // records that claims to be new under its stored id. A stored record that
    // no longer exists is left to the caller's own rules. Runs in the
    // transaction that stores the set, so that ownership cannot change in
    // between.
    void requireOwn(int adminId, const common::DataSet& changes) const;

private:
    using Ids = QMap<db::EntityType, QSet<int>>;

    void requireOwnRecords(const Ids& own, const common::DataSet& changes) const;
    // inserted: the temporary ids of the records the set inserts.
    void requireOwnLinks(int adminId, const Ids& own, const Ids& inserted, const common::DataSet& changes) const;
    bool exists(db::EntityType type, int id) const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
