#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/TerminalAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::TerminalAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::ITerminalAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::ITerminalAPIService>;

// The in-process time-and-attendance terminals. The terminal and the user a
// forwarded signal carries reach listeners as clones, sanitised for the
// operator logged in when the signal arrives.
class LocalTerminalAPIService : public LocalFacade<sarvik::common::ITerminalAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalTerminalAPIService() override;
};

} // namespace sarvik::local
