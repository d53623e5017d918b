#include "DatasheetCases.h"

namespace datasheet_bench {

// Not written yet.
std::optional<double> runBatteryPaintCase()
{
    return std::nullopt;
}

} // namespace datasheet_bench
