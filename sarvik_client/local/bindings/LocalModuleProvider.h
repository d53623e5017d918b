#pragma once

#include "sarvik/common/IModuleProvider.h"

namespace sarvik::local {

// The local module of the in-process configuration; it binds nothing.
class LocalModuleProvider : public common::IModuleProvider
{
public:
    void operator()(sauce::Binder& binder) override;
};

} // namespace sarvik::local
