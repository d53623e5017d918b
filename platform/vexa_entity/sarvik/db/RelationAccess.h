#pragma once

#include "sarvik/db/Entity.h"
#include "sarvik/db/RelationForm.h"

namespace sarvik::db {

// Typed views of the service's (entity, relation) pairs; used by generated
// relation getters only.
template <int Form, typename E, typename R>
typename RelationForm<Form, E, R>::One relationOne(const EntityRelationPair& pair)
{
    if constexpr (Form == 0)
        return std::static_pointer_cast<E>(pair.first);
    else
        return {std::static_pointer_cast<E>(pair.first), std::static_pointer_cast<R>(pair.second)};
}

template <int Form, typename E, typename R>
typename RelationForm<Form, E, R>::List relationList(const QList<EntityRelationPair>& pairs)
{
    typename RelationForm<Form, E, R>::List out;
    out.reserve(pairs.size());
    for (const auto& pair : pairs)
        out << relationOne<Form, E, R>(pair);
    return out;
}

} // namespace sarvik::db
