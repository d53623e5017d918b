#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/details/IServiceMeta.h"

#include <memory>

namespace sarvik::common {
struct EventProjection;
}

namespace sarvik::client::core::details {

// Signal object of the alerts manager. Every alertAdded and alertDismissed
// is followed at once by alertsChanged.
class PORVANE_CLIENT_CORE_EXPORT IAlertsManagerMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    explicit IAlertsManagerMeta(QObject* parent = nullptr);
    ~IAlertsManagerMeta() override;

signals:
    void alertAdded(std::shared_ptr<sarvik::common::EventProjection> alert);
    void alertDismissed(std::shared_ptr<sarvik::common::EventProjection> alert);
    void alertsChanged();
};

} // namespace sarvik::client::core::details
