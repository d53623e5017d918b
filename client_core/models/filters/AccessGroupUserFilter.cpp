/*
 * Narrows a list of users to chosen access groups; a new choice replaces the old one and then
 * signals that rows must be tested again.
 */
#include "models/filters/AccessGroupUserFilter.h"

#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/User.h"

namespace sarvik::client::core {

AccessGroupUserFilter::AccessGroupUserFilter(QObject* parent) : EntityModelFilter(parent) {}

void AccessGroupUserFilter::setAccessGroups(QList<std::shared_ptr<db::AccessGroup>> groups)
{
    accessGroups = std::move(groups);
    Q_EMIT invalidated();
}

bool AccessGroupUserFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    if (!entity || entity->getType() != db::EntityType::User)
        return true;
    const auto* user = dynamic_cast<const db::User*>(entity.get());
    // Groups are compared by pointer, not by content. An empty list hides every user, and a user
    // without a group passes only if the list holds a null entry.
    return user && accessGroups.contains(user->getAccessGroup());
}

bool AccessGroupUserFilter::isFilterEmpty()
{
    return false;
}

} // namespace sarvik::client::core
