#pragma once

#include "sarvik/common/IModuleProvider.h"

namespace sarvik::local {

// Binds the database-control facade under the service-proxy name.
class ControlProxyModuleProvider : public common::IModuleProvider
{
public:
    void operator()(sauce::Binder& binder) override;
};

} // namespace sarvik::local
