#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/SettingsAPIServiceDispatch.h"

namespace sarvik::local {

// The in-process controller, device, camera, vehicle, operator, folder and
// mail settings.
class LocalSettingsAPIService : public LocalFacade<sarvik::common::ISettingsAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalSettingsAPIService() override;
};

} // namespace sarvik::local
