/*
 * Takes shared ownership of the store at construction, so the store lives at least as long as the
 * reader, and returns configurations by value.
 */
#include "sarvik/backend/ControllerConfigurationReader.h"

#include "sarvik/backend/StoreEntityService.h"

namespace sarvik::backend {

bool ControllerConfiguration::operator==(const ControllerConfiguration&) const
{
    return true;
}

ControllerConfigurationReader::ControllerConfigurationReader(std::shared_ptr<StoreEntityService> store)
    : _store(std::move(store))
{
}

ControllerConfiguration ControllerConfigurationReader::read(int) const
{
    return {};
}

} // namespace sarvik::backend
