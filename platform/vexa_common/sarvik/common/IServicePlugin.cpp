#include "sarvik/common/IServicePlugin.h"

namespace sarvik::common {

IServicePlugin::~IServicePlugin() = default;

} // namespace sarvik::common
