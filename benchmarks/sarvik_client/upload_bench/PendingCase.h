#pragma once

#include <optional>

namespace upload_bench {

// What waits for 100 controllers (100,000 users, 150,000 cards, all of them
// received once, then 1,000 users changed): getPendingChangeData through
// the facade against the same diff in hand-written SQL. Prints the figures
// (PostgreSQL first when a test server is configured) and returns our time
// over the baseline's on SQLite; nothing when it could not run.
std::optional<double> runPendingCase();

} // namespace upload_bench
