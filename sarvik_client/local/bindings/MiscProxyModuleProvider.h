#pragma once

#include "sarvik/common/IModuleProvider.h"

namespace sarvik::local {

// Binds the miscellaneous services' facades under the service-proxy name.
class MiscProxyModuleProvider : public common::IModuleProvider
{
public:
    void operator()(sauce::Binder& binder) override;
};

} // namespace sarvik::local
