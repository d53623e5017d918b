#pragma once

#include <optional>

namespace settings_tools_bench {

// A database backup through the facade (10,000 users, 200,000 events) against
// QFile::copy of the idle file, both copies intact with equal counts. Prints
// the figures (PostgreSQL's backup first when a test server is configured)
// and returns our time over the baseline's on SQLite; nothing when it could
// not run.
std::optional<double> runSqliteBackupCase();

// "Save and upload" of a device password to 1,000 controllers and 100
// terminals until every row reads "Password set", against direct simulator
// calls into a QStandardItemModel. Returns our time over the baseline's;
// nothing when it could not run.
std::optional<double> runDeviceBroadcastCase();

} // namespace settings_tools_bench
