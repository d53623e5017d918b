/*
 * Offers readers and access zones as locations unless they are marked as attendance exceptions; a
 * null entity is refused like any other type.
 */
#include "models/filters/ActivityCodeRestrictionLocationFilter.h"

#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Reader.h"

namespace sarvik::client {

ActivityCodeRestrictionLocationFilter::ActivityCodeRestrictionLocationFilter(QObject* parent)
    : core::EntityModelFilter(parent)
{
}

bool ActivityCodeRestrictionLocationFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (!entity)
        return false;
    // The type is compared first because the static cast checks nothing at run time; the same
    // holds for the zone below.
    if (entity->getType() == db::EntityType::Reader)
        return !std::static_pointer_cast<db::Reader>(entity)->getIsAttendanceException();
    if (entity->getType() == db::EntityType::AccessZone)
        return !std::static_pointer_cast<db::AccessZone>(entity)->getIsAttendanceException();
    return false;
}

bool ActivityCodeRestrictionLocationFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client
