#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/TerminalAPIServiceDispatch.h"

namespace sarvik::local {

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
