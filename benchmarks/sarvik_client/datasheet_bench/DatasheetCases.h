#pragma once

#include <optional>

namespace datasheet_bench {

// The door datasheet of a door in a zone with 20,000 privileges, from open
// to filled, against hand-written SQL into two QStandardItemModels with the
// same rows. Returns our time over the baseline's; nothing when it could not
// run.
std::optional<double> runDoorDatasheetLoadCase();

// BatteryTestDiagram with 720 samples painted 1,000 times into a 400x40
// image, against QPainter::drawLine of the same precomputed lines; the
// images must be identical. Returns our time over the baseline's; nothing
// when it could not run.
std::optional<double> runBatteryPaintCase();

} // namespace datasheet_bench
