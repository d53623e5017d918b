#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/details/IServiceMeta.h"

namespace sarvik::client::core::details {

// Signal object of the log-in dialog. It declares no signal; it keeps the
// dialog's interface in the shape of the other core services.
class PORVANE_CLIENT_CORE_EXPORT ILoginDialogMeta : public qorb::common::details::IServiceMeta
{
    Q_OBJECT

public:
    ILoginDialogMeta();
    ~ILoginDialogMeta() override;
};

} // namespace sarvik::client::core::details
