#pragma once

#include "vexa_entity_export.h"

#include <QString>

namespace sarvik::db {

struct EnumValueName
{
    int value;
    const char* name;
    const char* description;
};

// Text conversions behind every generated enumeration. Values are sorted by
// number. Unknown texts and numbers throw std::invalid_argument; flag sets
// are names joined by "|".
class VEXA_ENTITY_EXPORT EnumText
{
public:
    EnumText(const char* enumName, const EnumValueName* values, int count, bool flags);

    QString toText(int value) const;
    int fromText(const QString& text) const;
    int fromInt(int value) const;
    QString description(int value) const;

private:
    const EnumValueName* find(int value) const;
    [[noreturn]] void fail(const QString& what) const;

    const char* _enumName;
    const EnumValueName* _values;
    int _count;
    bool _flags;
};

} // namespace sarvik::db
