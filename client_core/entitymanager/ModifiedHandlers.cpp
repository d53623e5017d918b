#include "entitymanager/ModifiedHandlers.h"

#include "sarvik/db/Entity.h"

namespace sarvik::client {

ModifiedHandlers::~ModifiedHandlers()
{
    removeAll();
}

void ModifiedHandlers::add(const EntityPtr& entity, std::function<void()> handler)
{
    auto& connection = modifiedHandlers[entity];
    entity->removeModifiedHandler(connection);
    connection = entity->addModifiedHandler(std::move(handler));
}

void ModifiedHandlers::remove(const EntityPtr& entity)
{
    auto it = modifiedHandlers.find(entity);
    if (it == modifiedHandlers.end())
        return;
    entity->removeModifiedHandler(it.value());
    modifiedHandlers.erase(it);
}

void ModifiedHandlers::removeAll()
{
    for (auto it = modifiedHandlers.begin(); it != modifiedHandlers.end(); ++it)
        it.key()->removeModifiedHandler(it.value());
    modifiedHandlers.clear();
}

} // namespace sarvik::client
