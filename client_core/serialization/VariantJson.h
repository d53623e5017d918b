#pragma once

#include "porvane_client_core_export.h"

#include "qorb/serialization/JsonArchives.h"

#include <QVariant>

// The envelope a QVariant travels in: {"type": <Qt type name>, "value": ...},
// or {"type": ..., "null": true} for a null variant. Types registered in
// DTOSerializers or EnumSerializers go through their registered functions;
// other user types are taken for enumerations of the entity model and travel
// as their text. Both work inside the object node the archive opened for the
// variant. A type none of this serves fails with "Tried to serialize QVariant
// with not supported type: " (or "deserialize") and the type name.
namespace cereal {

PORVANE_CLIENT_CORE_EXPORT void save(qorb::serialization::JsonOutputArchive& ar, const QVariant& variant);
PORVANE_CLIENT_CORE_EXPORT void load(qorb::serialization::JsonInputArchive& ar, QVariant& variant);

} // namespace cereal
