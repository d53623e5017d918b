#pragma once

#include "qorb_common_export.h"

#include <typeindex>

class QObject;

namespace qorb::common {

// Base of every service interface.
class QORB_COMMON_EXPORT IService
{
public:
    virtual ~IService();
    virtual std::type_index getServiceType() const = 0;
    // The object that carries the service's Qt signals.
    virtual QObject* getMeta() const = 0;
};

class QORB_COMMON_EXPORT IClientService : public IService
{
public:
    ~IClientService() override;
};

class QORB_COMMON_EXPORT IBackendService : public IService
{
public:
    ~IBackendService() override;
};

// Owns the interface's signal object for exactly as long as the service lives.
template <typename Interface, typename Meta>
class ITypedClientService : public IClientService
{
public:
    ITypedClientService() : _meta(new Meta) {}
    ~ITypedClientService() override { delete _meta; }
    ITypedClientService(const ITypedClientService&) = delete;
    ITypedClientService& operator=(const ITypedClientService&) = delete;

    std::type_index getServiceType() const override { return typeid(Interface); }
    Meta* getMeta() const override { return _meta; }

private:
    Meta* _meta;
};

} // namespace qorb::common
