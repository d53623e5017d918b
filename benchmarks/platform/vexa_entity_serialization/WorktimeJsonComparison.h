#pragma once

namespace worktimebench {

// 10,000 aggregated worktime records written as one list to JSON and read
// back through the registry of data transfer records, against the same
// document written and read with rapidjson alone. Prints what both sides did
// and their best times; returns our time over the baseline's, or a negative
// value (after saying why) when the two sides did not do the same work.
double compareWorktimeJson(int rounds);

} // namespace worktimebench
