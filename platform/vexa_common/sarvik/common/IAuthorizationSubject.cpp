#include "sarvik/common/IAuthorizationSubject.h"

namespace sarvik::common {

IAuthorizationSubject::~IAuthorizationSubject() = default;

} // namespace sarvik::common
