#include "SettingsToolsCases.h"

#include <cstdio>

namespace settings_tools_bench {

std::optional<double> runSqliteBackupCase()
{
    std::printf("sqlite_backup: not built\n");
    return std::nullopt;
}

} // namespace settings_tools_bench
