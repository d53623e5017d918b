#include "sarvik/common/IModuleProvider.h"

namespace sarvik::common {

IModuleProvider::~IModuleProvider() = default;

} // namespace sarvik::common
