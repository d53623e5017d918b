#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/details/IServiceMeta.h"

namespace sarvik::client::core::details {

// Signal object of the dockable widget manager; it announces nothing yet.
class PORVANE_CLIENT_CORE_EXPORT IDockableWidgetManagerMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    explicit IDockableWidgetManagerMeta(QObject* parent = nullptr);
    ~IDockableWidgetManagerMeta() override;
};

} // namespace sarvik::client::core::details
