/*
 * Maps typed values to the QVariant form held in field slots and back, with the conversion chosen
 * at compile time. Enums travel as int, complex types as a shared pointer to their base. The
 * optional variants add a null QVariant for a missing value.
 */
#pragma once

#include "sarvik/db/ObservableComplexType.h"

#include <QVariant>

#include <optional>
#include <type_traits>

namespace sarvik::db {

// Conversions between a typed value and its slot variant.
template <typename T>
T fromVariant(const QVariant& value)
{
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(value.toInt());
    } else if constexpr (std::is_base_of_v<ObservableComplexType, T>) {
        const auto complex = EntityFieldStore::complexOf(value);
        // Returns a copy of the held object, or one made with T(0) when the slot has none; the
        // cast needs a slot that holds a T.
        return complex ? static_cast<const T&>(*complex) : T(0);
    } else {
        return value.value<T>();
    }
}

template <typename T>
QVariant toVariant(const T& value)
{
    if constexpr (std::is_enum_v<T>) {
        return QVariant(static_cast<int>(value));
    } else if constexpr (std::is_base_of_v<ObservableComplexType, T>) {
        return QVariant::fromValue(std::static_pointer_cast<ObservableComplexType>(std::make_shared<T>(value)));
    } else if constexpr (std::is_same_v<T, QString>) {
        // A set text is never null, so null keeps meaning "no value".
        return value.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(value);
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return value.isNull() ? QVariant(QByteArray("")) : QVariant(value);
    } else {
        return QVariant::fromValue(value);
    }
}

template <typename T>
std::optional<T> optionalFromVariant(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    return fromVariant<T>(value);
}

template <typename T>
QVariant optionalToVariant(const std::optional<T>& value)
{
    // An empty optional gives a null QVariant, but an optional holding an empty QString gives a
    // non-null text and so reads back as present.
    return value ? toVariant(*value) : QVariant();
}

} // namespace sarvik::db
