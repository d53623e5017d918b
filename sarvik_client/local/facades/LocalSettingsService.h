#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/SettingsServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::SettingsServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::ISettingsService>>;

namespace sarvik::local {

extern template class LocalFacade<common::ISettingsService>;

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
