/*
 * Reads from the latest model whether an entity type keeps a history; a type without a descriptor
 * does not.
 */
#include "entitymanager/private/RecordHistory.h"

#include "sarvik/db/ModelDescriptors.h"

namespace sarvik::client {

bool RecordHistory::isHistoric(db::EntityType type)
{
    const auto* descriptor = db::ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(int(type));
    return descriptor && descriptor->isHistoric();
}

} // namespace sarvik::client
