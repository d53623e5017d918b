#include "OperatorsCases.h"

#include <cstdio>

namespace operators_bench {

std::optional<double> runOperatorImportCheckCase()
{
    std::printf("operator_import_check: not built\n");
    return std::nullopt;
}

} // namespace operators_bench
