#include "sarvik/db/EnumRegistry.h"

namespace sarvik::db {

const EnumRegistry::Entry* EnumRegistry::find(const QString& name)
{
    for (const auto& entry : entries()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

} // namespace sarvik::db
