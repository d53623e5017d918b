#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/EmailServiceDispatch.h"

namespace sarvik::local {

// The in-process mail settings and sending. Sending to an address needs an
// explicit connection here; the mail password is never served.
class LocalEmailService : public LocalFacade<sarvik::common::IEmailService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalEmailService() override;
};

} // namespace sarvik::local
