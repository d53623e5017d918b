#include "OperatorsCases.h"

#include <cstdio>

namespace operators_bench {

std::optional<double> runWorktimeGridCase()
{
    std::printf("worktime_grid: not built\n");
    return std::nullopt;
}

} // namespace operators_bench
