#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/SettingsAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::SettingsAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::ISettingsAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::ISettingsAPIService>;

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
