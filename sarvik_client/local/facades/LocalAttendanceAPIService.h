#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/AttendanceAPIServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::AttendanceAPIServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IAttendanceAPIService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IAttendanceAPIService>;

// The in-process worktime service.
class LocalAttendanceAPIService : public LocalFacade<sarvik::common::IAttendanceAPIService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalAttendanceAPIService() override;
};

} // namespace sarvik::local
