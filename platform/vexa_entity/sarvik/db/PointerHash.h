#pragma once

#include <QHashFunctions>

#include <memory>

namespace sarvik::db {

// Sets of entities and relations hold them by identity.
template <typename T>
inline uint qHash(const std::shared_ptr<T>& pointer, uint seed = 0)
{
    return ::qHash(pointer.get(), seed);
}

} // namespace sarvik::db
