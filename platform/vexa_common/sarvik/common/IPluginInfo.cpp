#include "sarvik/common/IPluginInfo.h"

namespace sarvik::common {

IPluginInfo::~IPluginInfo() = default;

} // namespace sarvik::common
