#pragma once

#include "porvane_client_core_export.h"
#include "session/ITypedClientCoreService.h"
#include "session/details/ILoginDialogMeta.h"

#include <QString>

namespace sarvik::client::core {

// The program's log-in dialog as plug-in hooks receive it.
class PORVANE_CLIENT_CORE_EXPORT ILoginDialog : public ITypedClientCoreService<ILoginDialog, details::ILoginDialogMeta>
{
public:
    ~ILoginDialog() override;

    // Shows the given version instead of the configured one; plug-ins call it.
    virtual void setVersion(QString version);
};

} // namespace sarvik::client::core
