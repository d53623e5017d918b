#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

class EntityManager;

// The controller editor's pending changes, added to the data set in the
// order the save sends them: the controller, power supply, door, reader,
// card type, bag-check and disaster plan entities, then the card type,
// power supply, controller, door, bag-check, evacuation area and disaster
// plan links. The manager needs its relation snapshot.
void addControllerEditorChanges(EntityManager& entityManager, const std::shared_ptr<common::DataSet>& dataSet);

} // namespace sarvik::client
