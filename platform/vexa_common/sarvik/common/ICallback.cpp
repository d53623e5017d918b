#include "sarvik/common/ICallback.h"

namespace sarvik::common {

ICallback::~ICallback() = default;

} // namespace sarvik::common
