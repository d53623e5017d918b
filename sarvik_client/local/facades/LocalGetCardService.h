#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/GetCardServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::GetCardServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IGetCardService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IGetCardService>;

// The in-process card reading: reader lists, reading with a reader, card look-ups.
class LocalGetCardService : public LocalFacade<sarvik::common::IGetCardService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalGetCardService() override;
};

} // namespace sarvik::local
