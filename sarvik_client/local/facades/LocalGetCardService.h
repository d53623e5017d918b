#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/GetCardServiceDispatch.h"

namespace sarvik::local {

// The in-process card reading: reader lists, reading with a reader, card look-ups.
class LocalGetCardService : public LocalFacade<sarvik::common::IGetCardService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalGetCardService() override;
};

} // namespace sarvik::local
