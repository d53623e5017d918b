#pragma once

#include "entitymanager/EntityManager.h"

#include "sarvik/common/Predicate.h"
#include "sarvik/db/User.h"

#include <QList>
#include <QVariantList>

#include <memory>

namespace sarvik::client::workshift {

// The current entities of type T among the ids, as the manager holds them.
template <typename T>
QList<std::shared_ptr<T>> byIds(EntityManager& manager, const QList<int>& ids)
{
    QVariantList variants;
    for (const int id : ids)
        variants << id;
    return manager.getMany<T>(common::Predicate(common::Predicate::InList, T::Id, variants),
                              common::EntityQueryMethod::Current);
}

inline QList<int> idsOf(const QList<std::shared_ptr<db::User>>& users)
{
    QList<int> ids;
    for (const auto& user : users) {
        if (user)
            ids << user->getId();
    }
    return ids;
}

} // namespace sarvik::client::workshift
