#pragma once

#include "sarvik/db/SavedFilterFilterType.h"

#include <QList>

#include <memory>
#include <optional>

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

private:
    // Attached.
    QList<std::shared_ptr<db::SavedFilter>> ownedBy(int adminId) const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
