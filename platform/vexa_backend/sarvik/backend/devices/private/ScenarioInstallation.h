#pragma once

#include "sarvik/backend/devices/private/SimScenario.h"

namespace sarvik::backend {

class StoreEntityService;

// A scenario's installation in the store, in one transaction: its
// controllers with their network settings (the settings' defaults for those
// the scenario leaves out), installed and last serviced today as discovery
// registers them, statuses, doors and readers (readers as discovery
// makes them, each door with a closed, reliable status), its departments,
// access groups (a privilege at each reader of their doors in "Always") and
// users with their active cards, its cameras (streams sim://camera/<id>),
// plate readers (address, ports and channels at their doors' readers) and
// terminals. Throws std::invalid_argument when access
// groups need the built-in "Always" and the store has none.
class ScenarioInstallation
{
public:
    static void install(StoreEntityService& store, const SimScenario& scenario);
};

} // namespace sarvik::backend
