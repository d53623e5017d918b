#pragma once

#include "vexa_backend_core_export.h"

namespace sarvik::backend {

class SchemaManager;

// What an older database needs beyond the columns and tables an upgrade adds:
// one step per data model version, each bringing the rows of the version
// before it to what they meant then.
class VEXA_BACKEND_CORE_EXPORT ModelMigrations
{
public:
    ModelMigrations() = delete;

    static void addTo(SchemaManager& schema);
};

} // namespace sarvik::backend
