#pragma once

#include "sarvik/backend/ControllerConfiguration.h"

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// Reads from the store the configuration a controller should hold now.
class ControllerConfigurationReader
{
public:
    explicit ControllerConfigurationReader(std::shared_ptr<StoreEntityService> store);

    // Throws InvalidData for an unknown or deleted controller.
    ControllerConfiguration read(int acuId) const;

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
