#include "SettingsToolsCases.h"

#include <cstdio>

namespace settings_tools_bench {

std::optional<double> runDeviceBroadcastCase()
{
    std::printf("device_broadcast: not built\n");
    return std::nullopt;
}

} // namespace settings_tools_bench
