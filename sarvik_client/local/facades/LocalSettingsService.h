#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/SettingsServiceDispatch.h"

namespace sarvik::local {

// The in-process settings values, the operator's own preferences and the
// saved filters.
class LocalSettingsService : public LocalFacade<sarvik::common::ISettingsService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalSettingsService() override;
};

} // namespace sarvik::local
