#pragma once

#include "sarvik/db/SavedFilterFilterType.h"

#include <QList>
#include <QSet>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class SavedFilter;
}

namespace sarvik::backend {

class StoreEntityService;

// The operators' saved filters, each linked to the operator who saved it.
// An operator sees and changes only its own; names are unique per operator
// and filter type.
class SavedFilterStore
{
public:
    explicit SavedFilterStore(std::shared_ptr<StoreEntityService> store);

    // Clones, by id; of one type when given.
    QList<std::shared_ptr<db::SavedFilter>> read(int adminId, std::optional<db::SavedFilterFilterType> type) const;
    // A filter that is not stored yet becomes the operator's; a stored one
    // must be the operator's (else AccessDeniedException) and still exist
    // (else APIException(ResourceNotAvailable)). A name the operator already
    // gave another filter of the type fails with APIException(NotUnique), an
    // empty one with APIException(InvalidData). Returns the filter's id.
    int save(int adminId, const db::SavedFilter& filter);
    // Ids of filters that no longer exist are passed over; one of another
    // operator's refuses the whole call with AccessDeniedException.
    void remove(int adminId, const QList<int>& ids);
    // A client's changes as its entity manager gathered them: created,
    // updated and deleted saved filters with their links to their owner.
    // The rules of save and remove and those of OwnedRecordGuard hold; a new
    // filter becomes the operator's, a stored one keeps its owner (else
    // AccessDeniedException), and nothing but saved filters and their owner
    // links is changed this way (else APIException(InvalidData)). All or
    // nothing; the set's persisted handlers run with the stored ids.
    void applyChanges(int adminId, const std::shared_ptr<common::DataSet>& changes);

private:
    // Attached.
    QList<std::shared_ptr<db::SavedFilter>> ownedBy(int adminId) const;
    // Checks the set's owner links, drops those of deleted filters (which
    // take them along) and links each created filter that has none.
    static void linkToOwner(int adminId, QSet<int> created, const QSet<int>& deleted, common::DataSet& changes);

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
