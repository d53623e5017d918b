#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/EntitySignalServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::EntitySignalServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IEntitySignalService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IEntitySignalService>;

// The in-process subscriptions to changes of entities and relations.
class LocalEntitySignalService : public LocalFacade<sarvik::common::IEntitySignalService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalEntitySignalService() override;
};

} // namespace sarvik::local
