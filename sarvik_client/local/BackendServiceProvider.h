#pragma once

#include "sarvik/common/IModuleProvider.h"

// Stand-in for the backend runtime's provider (library vexa_backend), which
// does not exist yet. The program relies only on this shape: a default
// constructor, a virtual destructor and operator() on the binder, which the
// program's provider calls last; and an initialisation function that runs
// before the program stores its providers. This stand-in binds nothing.
namespace sarvik::backend {

class BackendServiceProvider : public common::IModuleProvider
{
public:
    BackendServiceProvider();
    ~BackendServiceProvider() override;
    void operator()(sauce::Binder& binder) override;
};

void initializeModuleProviders();

} // namespace sarvik::backend
