#pragma once

#include "sarvik/common/IModuleProvider.h"

namespace sarvik::local {

// Binds the entity-signal facade under the service-proxy name.
class PersistenceProxyModuleProvider : public common::IModuleProvider
{
public:
    void operator()(sauce::Binder& binder) override;
};

} // namespace sarvik::local
