#include "sarvik/common/dto/CallerContext.h"

namespace sarvik::common {

bool CallerContext::isValidNow() const
{
    return authenticated != 0 && validUntil.isValid() && QDateTime::currentDateTime() < validUntil;
}

} // namespace sarvik::common
