#include "sauce/internal/NewBinding.h"

namespace sauce::internal {

void fitDependencyNames(std::vector<std::string>& names, std::size_t count)
{
    names.resize(count, unnamed());
}

} // namespace sauce::internal
