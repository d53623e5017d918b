#pragma once

#include "sarvik/common/APIException.h"

namespace sarvik::common {

// What a call still asks of the store once its writes were given up (by its caller, or by its session's log-out)
// before any of them was stored: an APIException(InvalidOperation) that every layer passes on as the call's cause,
// never as a failure of its own.
class VEXA_COMMON_EXPORT WritesGivenUpException : public APIException
{
public:
    WritesGivenUpException();
};

} // namespace sarvik::common
