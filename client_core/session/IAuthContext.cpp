#include "session/IAuthContext.h"

namespace sarvik::client::core {

IAuthContext::~IAuthContext() = default;

} // namespace sarvik::client::core
