#pragma once

#include "entitymanager/EntityManager.h"

#include <memory>

// A small real entity manager for column tests: entities made here are
// stored in it, so their relation getters answer through it.
class ManagerFixture
{
public:
    std::shared_ptr<sarvik::client::EntityManager> manager = std::make_shared<sarvik::client::EntityManager>();

    template <typename T>
    std::shared_ptr<T> make(int id = 0)
    {
        auto entity = std::make_shared<T>(true, nullptr, id ? id : ++lastId_);
        manager->add(static_cast<int>(T::type), entity);
        return entity;
    }

private:
    int lastId_ = 1000;
};
