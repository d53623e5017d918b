#pragma once

#include <QVariant>

#include <optional>

namespace sarvik::db {

// A projection field as its column accessor answers it: empty when absent.
template <typename T>
QVariant projectionValue(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace sarvik::db
