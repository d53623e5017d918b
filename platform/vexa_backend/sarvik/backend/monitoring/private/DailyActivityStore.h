#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The daily activity export dialog's data: the users to choose by
// department and the operator's own saved report settings, which are saved
// filters of the daily activity export type and no other.
class DailyActivityStore
{
public:
    explicit DailyActivityStore(std::shared_ptr<StoreEntityService> store);

    // The operator, current departments and users with their links in
    // force, and the operator's report settings with their owner links.
    std::shared_ptr<common::DataSet> read(const db::Administrator& admin) const;
    // SavedFilterStore::applyChanges for report settings only: a filter of
    // another type, given or stored, refuses the whole set with
    // APIException(InvalidData).
    void save(const db::Administrator& admin, const std::shared_ptr<common::DataSet>& changes);

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
