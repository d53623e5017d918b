#pragma once

#include "Schema.h"

namespace vexagen {

// Naming rules shared by every generated artefact.
class Names
{
public:
    static QString lowerFirst(const QString& name);
    static QString snakeCase(const QString& name);
    static QString words(const QString& name);
    static QString jsonKey(const FieldDef& field);
    static QString column(const FieldDef& field);
    static QString cppValueType(const TypeRef& type); // value type of a getter without optional
    static QString cppGetterType(const FieldDef& field);
    static QString cppSetterParam(const FieldDef& field);
    static QString valueKind(const TypeRef& type);
    static QString cppString(const QString& text); // C++ literal of a text
    static QString handleName(const QString& relation, const QString& role);
};

} // namespace vexagen
