/*
 * Gives the exception its fixed InvalidOperation code and message; a thrower supplies neither.
 */
#include "sarvik/common/WritesGivenUpException.h"

namespace sarvik::common {

WritesGivenUpException::WritesGivenUpException()
    : APIException(InvalidOperation, QStringLiteral("The writes were given up before any of them was stored"))
{
}

} // namespace sarvik::common
