#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

class EntityManager;

// The changes that the card assignment dialogs save, in the order their
// saves take them: the batch card assignment hands cards to users, the
// special cards dialog gives cards a special function (and never an owner);
// the test-card generator makes users with their cards.
class CardAssignmentChanges
{
public:
    CardAssignmentChanges() = delete;

    static std::shared_ptr<common::DataSet> gatherBatchAssignment(EntityManager& manager);
    static std::shared_ptr<common::DataSet> gatherSpecialCards(EntityManager& manager);
    static std::shared_ptr<common::DataSet> gatherTestCards(EntityManager& manager);
};

} // namespace sarvik::client
