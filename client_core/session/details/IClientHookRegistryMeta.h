#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/details/IServiceMeta.h"

namespace sarvik::client::core::details {

// Signal object of the hook registry; it has no signals of its own.
class PORVANE_CLIENT_CORE_EXPORT IClientHookRegistryMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    explicit IClientHookRegistryMeta(QObject* parent = nullptr);
    ~IClientHookRegistryMeta() override;
};

} // namespace sarvik::client::core::details
