#pragma once

#include "vexa_entity_export.h"

#include "qorb/db/ModelDescriptor.h"

#include <memory>

namespace sarvik::db {

// Descriptors of the generated model, built on first use.
class VEXA_ENTITY_EXPORT ModelDescriptors
{
public:
    // Builds the descriptors and registers the model's Qt metatypes; call
    // before any entity type is used from several threads.
    static void staticInit();
    static std::shared_ptr<const qorb::db::ModelDescriptor> getLatestModelDescriptor();

private:
    static std::shared_ptr<qorb::db::ModelDescriptor> build();
    static void registerMetaTypes();
};

} // namespace sarvik::db
