#include "session/IClientCoreService.h"

#include <typeinfo>

namespace sarvik::client::core {

IClientCoreService::~IClientCoreService() = default;

std::type_index IClientCoreService::getServiceType() const
{
    return typeid(void);
}

QObject* IClientCoreService::getMeta() const
{
    return nullptr;
}

} // namespace sarvik::client::core
