#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// What the controller datasheet shows of one controller, as clones: the
// controller (also once deleted, carrying its deletion time), its current
// status, its power supply with the battery tests, its readers with their
// numbers, their doors with every reader of each door and the doors' profile
// assignments with the profiles, and the evacuation area. An id never stored
// gives an empty set.
class ControllerDatasheetReader
{
public:
    explicit ControllerDatasheetReader(StoreEntityService& store);

    std::shared_ptr<common::DataSet> read(int acuId) const;

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend
