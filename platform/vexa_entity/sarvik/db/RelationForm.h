#pragma once

#include <QList>

#include <memory>
#include <utility>

namespace sarvik::db {

// Result shapes of the relation getters: Form 0 gives the related entities,
// Form 1 pairs of related entity and relation record.
template <int Form, typename E, typename R>
struct RelationForm;

template <typename E, typename R>
struct RelationForm<0, E, R>
{
    using One = std::shared_ptr<E>;
    using List = QList<std::shared_ptr<E>>;
};

template <typename E, typename R>
struct RelationForm<1, E, R>
{
    using One = std::pair<std::shared_ptr<E>, std::shared_ptr<R>>;
    using List = QList<One>;
};

} // namespace sarvik::db
