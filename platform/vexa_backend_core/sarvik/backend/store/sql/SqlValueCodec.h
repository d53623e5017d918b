#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/db/ValueKind.h"

#include <QString>
#include <QVariant>

namespace sarvik::backend {

// Field values to and from their stored form: date-times as UTC
// milliseconds (a null one as NULL), dates as "yyyy-MM-dd", times as
// milliseconds of the day, enums and flags as integers, UUIDs and complex
// values as text.
class VEXA_BACKEND_CORE_EXPORT SqlValueCodec
{
public:
    // The kind of a descriptor type: "QString", "enum:X", "complex:Y", ...
    static db::ValueKind kindOf(const QString& fieldType);
    // The complex type's name of "complex:Y", empty otherwise.
    static QString complexTypeOf(const QString& fieldType);

    // Whether a non-null value stands for a value of the kind: a number
    // (or numeric text) for a number, a readable date for a date, and so on.
    static bool canStore(db::ValueKind kind, const QVariant& value);
    // A slot value in stored form; null stays null.
    static QVariant toStorage(db::ValueKind kind, const QVariant& value);
    // A stored value as the slot holds it; NULL gives a null variant.
    static QVariant fromStorage(db::ValueKind kind, const QString& complexType, const QVariant& stored);
};

} // namespace sarvik::backend
