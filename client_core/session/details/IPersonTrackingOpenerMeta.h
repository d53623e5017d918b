#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/details/IServiceMeta.h"

namespace sarvik::client::core::details {

// Signal object of the person-tracking opener; it announces nothing yet.
class PORVANE_CLIENT_CORE_EXPORT IPersonTrackingOpenerMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    explicit IPersonTrackingOpenerMeta(QObject* parent = nullptr);
    ~IPersonTrackingOpenerMeta() override;
};

} // namespace sarvik::client::core::details
