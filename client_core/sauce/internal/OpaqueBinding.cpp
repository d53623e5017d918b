#include "sauce/internal/OpaqueBinding.h"

namespace sauce::internal {

OpaqueBinding::~OpaqueBinding() = default;

bool OpaqueBinding::isModifier() const
{
    return false;
}

} // namespace sauce::internal
