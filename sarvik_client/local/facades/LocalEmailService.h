#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/EmailServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::EmailServiceDispatch<sarvik::local::LocalFacade<sarvik::common::IEmailService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IEmailService>;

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
