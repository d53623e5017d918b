#include "sarvik/common/ui/IUserDatasheet.h"

namespace sarvik::common {

IUserDatasheet::~IUserDatasheet() = default;

} // namespace sarvik::common
