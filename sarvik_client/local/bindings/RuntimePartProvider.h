#pragma once

#include "sarvik/backend/BackendRuntime.h"

#include "sauce/Provider.h"

#include <memory>

namespace sarvik::local {

// Hands the container the runtime's part bound as T, so that the runtime,
// not the container, owns the backend's objects.
template <typename T>
class RuntimePartProvider : public sauce::Provider<T>
{
public:
    explicit RuntimePartProvider(std::shared_ptr<backend::BackendRuntime> runtime) : _runtime(std::move(runtime)) {}

    std::shared_ptr<T> get() override { return _runtime->get<T>(); }

private:
    std::shared_ptr<backend::BackendRuntime> _runtime;
};

} // namespace sarvik::local
