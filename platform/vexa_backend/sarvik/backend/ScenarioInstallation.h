#pragma once

#include "sarvik/backend/SimScenario.h"

namespace sarvik::backend {

class StoreEntityService;

// A scenario's installation in the store: its controllers with their doors
// and readers (each door with a closed, reliable status), its cameras
// (streams sim://camera/<id>), plate readers and terminals, in one
// transaction.
class ScenarioInstallation
{
public:
    static void install(StoreEntityService& store, const SimScenario& scenario);
};

} // namespace sarvik::backend
