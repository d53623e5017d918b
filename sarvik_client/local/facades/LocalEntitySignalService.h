#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/EntitySignalServiceDispatch.h"

namespace sarvik::local {

// The in-process subscriptions to changes of entities and relations.
class LocalEntitySignalService : public LocalFacade<sarvik::common::IEntitySignalService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalEntitySignalService() override;
};

} // namespace sarvik::local
