#pragma once

#include "session/IClientCoreService.h"

#include <typeinfo>

namespace sarvik::client::core {

// Base of the core services that carry Qt signals: owns one signal object
// of type Meta for exactly as long as the service lives, and answers as the
// interface I.
template <typename I, typename Meta>
class ITypedClientCoreService : public IClientCoreService
{
public:
    ITypedClientCoreService() : meta(new Meta) {}
    ~ITypedClientCoreService() override { delete meta; }
    ITypedClientCoreService(const ITypedClientCoreService&) = delete;
    ITypedClientCoreService& operator=(const ITypedClientCoreService&) = delete;

    std::type_index getServiceType() const override { return typeid(I); }
    Meta* getMeta() const override { return meta; }
    // The object widgets connect to; never null while the service lives.
    Meta* signalObject() const { return meta; }

private:
    Meta* const meta;
};

} // namespace sarvik::client::core
