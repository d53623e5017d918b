#pragma once

#include <optional>

namespace advanced_bench {

// Card decisions with door rules: 100,000 presentations at 50 simulated
// controllers, each with an interlock area of two doors and an
// anti-passback area of two more (return check 30 s), 10,000 users spread
// over them. Ours: the device simulator deciding from what it received;
// the baseline: the same rules over plain QHashes of the same states. Both
// must grant and refuse the same cards. Prints the figures and returns our
// time over the baseline's; nothing when they disagree.
std::optional<double> runApbDecisionsCase();

} // namespace advanced_bench
