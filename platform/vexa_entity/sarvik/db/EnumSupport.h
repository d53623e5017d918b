#pragma once

#include <QString>

#include <type_traits>

namespace sarvik::db {

// Defined for every generated enumeration; unknown texts throw std::invalid_argument.
template <typename E>
E enumFromString(const QString& text);

template <typename E>
QString getEnumTypeName();

template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
constexpr int toInt(E value)
{
    return static_cast<int>(value);
}

template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
constexpr bool hasFlag(E value, E flag)
{
    return (static_cast<int>(value) & static_cast<int>(flag)) == static_cast<int>(flag);
}

} // namespace sarvik::db
