#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/EnumType.h"

#include <QString>
#include <QVariant>

namespace sarvik::client::core {

// Entity-model enumerations held in a variant travel as their texts
// (sarvik::db::toString and enumFromString); the enumeration is chosen by its
// identifier (sarvik::db::stringToEnumType of its bare name). Every entity
// enumeration has both converters except sarvik::db::Categories, which the
// data transfer registry carries itself.

// The text of the value the variant holds: its own, else its conversion to
// the enumeration, else 0. A value the enumeration does not name (0 included,
// where the enumeration has no 0) is refused as the entity model refuses it.
// An identifier without converters throws std::bad_function_call.
PORVANE_CLIENT_CORE_EXPORT QString enumVariantToString(db::EnumType type, const QVariant& variant);

// Leaves the variant holding the value the text names, whatever it held
// before. A text that names no value is refused as the entity model refuses
// it, and the variant is left as it was. An identifier without converters
// throws std::bad_function_call.
PORVANE_CLIENT_CORE_EXPORT void enumVariantFromString(db::EnumType type, QVariant& variant, const QString& text);

// Whether the two functions above serve the identifier; lets a caller
// report an unsupported type in its own words.
PORVANE_CLIENT_CORE_EXPORT bool hasEnumVariantConverters(db::EnumType type);

} // namespace sarvik::client::core
