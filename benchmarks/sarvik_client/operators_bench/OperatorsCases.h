#pragma once

#include <optional>

namespace operators_bench {

// The worktime tab's grid of 1,000 departments three deep and the 150 of 300
// operators whose group may administer them (30,000 relations): the load
// through the facade into the grid model, against hand-written SQL into a hash
// and a QStandardItemModel, the same texts cell by cell. Returns our time over
// the baseline's; nothing when it could not run.
std::optional<double> runWorktimeGridCase();

// The check of a 2,000-row operator spreadsheet through canImportOperators
// against XlsxReader cells with hand-written checks, the same findings.
// Returns our time over the baseline's; nothing when it could not run.
std::optional<double> runOperatorImportCheckCase();

} // namespace operators_bench
