#pragma once

#include "local/bindings/BackendServiceProvider.h"

namespace sarvik::local {

// The backend's provider as the program runs it: the backend context and
// the authorizator registrar first, then everything the backend binds.
class LocalBackendServiceProvider : public BackendServiceProvider
{
public:
    void operator()(sauce::Binder& binder) override;
};

} // namespace sarvik::local
