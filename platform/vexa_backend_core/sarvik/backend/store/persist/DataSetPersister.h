#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/common/Field.h"
#include "sarvik/db/EntityType.h"

#include <QDateTime>
#include <QMap>
#include <QVariant>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class PersistRun;
struct StoreParts;

// Stores a data set in one transaction: persisting handlers; the refusal of
// a caller's save of entities another session write-locks (LockedEntityCheck);
// inserts (new
// entities get their stored ids, relations follow them); updates of the
// changed fields (all fields when nothing is marked); removals (historic
// entities are closed instead); relation removals (historic ones closed),
// moves and inserts, with the issuer link of every card handed to a user
// (CardIssuers); commit. Only then are the new ids applied, the
// persisted handlers run and the changes announced. Any failure rolls back
// everything and announces nothing. An empty sanitised field (password
// hash, hidden PIN or card number) never overwrites a stored value, and a
// password pre-hash is turned into a salted hash before it is written.
class VEXA_BACKEND_CORE_EXPORT DataSetPersister
{
public:
    struct Options
    {
        bool forceRemove = false; // delete historic entities and relations too
        QDateTime removalTime; // end of validity of closed ones; the store's now when null
    };

    explicit DataSetPersister(const StoreParts& parts);
    ~DataSetPersister();

    // Old -> new id of every inserted and updated entity, per type.
    QMap<db::EntityType, QMap<int, int>> persist(const std::shared_ptr<common::DataSet>& dataSet);
    QMap<db::EntityType, QMap<int, int>> persist(const std::shared_ptr<common::DataSet>& dataSet,
                                                 const Options& options);
    // One field of current entities of the type set to each id's value,
    // with no entity read: logged, announced and signalled as their update
    // (Updated; no Updating, there are no objects). Other ids are passed
    // over; the ids set. Throws APIException(InvalidData) for a field the
    // type does not store as its own value.
    QList<int> updateField(db::EntityType type, const common::Field& field, const QMap<int, QVariant>& values);

private:
    void write(const std::shared_ptr<PersistRun>& run, const std::shared_ptr<common::DataSet>& dataSet);

    const StoreParts& _parts;
};

} // namespace sarvik::backend
