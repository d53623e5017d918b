#pragma once

#include "ColumnFixture.h"

namespace columntest {

// The column fixture whose manager becomes the service of the entities made,
// so that relations are set through the entities' own setters.
struct OwningColumnFixture : ColumnFixture
{
    OwningColumnFixture() { manager->setAsOwnerOfEntities(true); }
};

} // namespace columntest
