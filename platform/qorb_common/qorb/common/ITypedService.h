#pragma once

#include "qorb/common/IService.h"

#include <typeinfo>

namespace qorb::common {

// Typed base of a service that carries Qt signals: owns one signal object of
// type Meta for exactly as long as the service lives and answers as the
// interface I. IService is a virtual base so that an interface may also
// derive from another service base and still be one service; such an
// interface picks this base's answers.
template <typename I, typename Meta>
class ITypedService : public virtual IService
{
public:
    ITypedService() : meta(new Meta) {}
    ~ITypedService() override { delete meta; }
    ITypedService(const ITypedService&) = delete;
    ITypedService& operator=(const ITypedService&) = delete;

    std::type_index getServiceType() const override { return typeid(I); }
    Meta* getMeta() const override { return meta; }
    // The object listeners connect to; never null while the service lives.
    Meta* signalObject() const { return meta; }

private:
    Meta* const meta;
};

} // namespace qorb::common
