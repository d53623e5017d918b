#pragma once

#include <optional>

namespace datasheet_bench {

// The door datasheet of a door in a zone with 20,000 privileges, from open
// to filled (the first page of each privilege table), against hand-written
// SQL of the same pages and totals into two QStandardItemModels. Prints the
// rounds' ratios and their median, on PostgreSQL too when a server is given;
// returns SQLite's median ratio; nothing when it could not run.
std::optional<double> runDoorDatasheetLoadCase();

// BatteryTestDiagram with 720 samples painted 1,000 times into a 400x40
// image, against QPainter::drawLine of the same precomputed lines; the
// images must be identical. Returns our time over the baseline's; nothing
// when it could not run.
std::optional<double> runBatteryPaintCase();

} // namespace datasheet_bench
