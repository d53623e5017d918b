#pragma once

#include "entitymanager/EntityManager.h"

#include <memory>

namespace columntest {

// A small entity manager the columns read through: entities are filed in it
// so that their relation setters and getters work.
struct Store
{
    std::shared_ptr<sarvik::client::EntityManager> manager = std::make_shared<sarvik::client::EntityManager>();
    int nextId = 1;

    Store() { manager->setAsOwnerOfEntities(true); }

    template <typename T>
    std::shared_ptr<T> make()
    {
        auto entity = std::make_shared<T>(true, nullptr, nextId++);
        manager->add(int(T::type), entity);
        return entity;
    }
};

} // namespace columntest
