#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/AdditionalAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::AdditionalAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAdditionalAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IAdditionalAPIService>;

// The in-process version and upgrade information, loaded backend plug-ins,
// the mail log and the maintenance clean-ups.
class LocalAdditionalAPIService : public LocalFacade<sarvik::common::IAdditionalAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalAdditionalAPIService() override;
};

} // namespace sarvik::local
