#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/IService.h"

namespace sarvik::client::core {

// Base of the core library's own services. The plain ones carry no signal
// object and answer as the type void. IService is virtual so an interface
// may pair this base with the platform's typed service base.
class PORVANE_CLIENT_CORE_EXPORT IClientCoreService : public virtual qorb::common::IService
{
public:
    ~IClientCoreService() override;

    std::type_index getServiceType() const override;
    QObject* getMeta() const override;
};

} // namespace sarvik::client::core
