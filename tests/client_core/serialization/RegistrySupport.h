#pragma once

// Reaching a registered type by its name only, as the registries' users do.

#include "SampleValues.h"

#include <QStringList>
#include <QVariant>

#include <string>
#include <vector>

namespace jsontest {

// Every name of both registries, sorted.
std::vector<std::string> registeredNames();

template <class Registry>
bool registeredIn(const std::string& name)
{
    return Registry::serializers.count(name) != 0;
}

// All four functions present and callable in the one registry that holds it.
bool hasFourFunctions(const std::string& name);
// A services' enumeration, which belongs in EnumSerializers.
bool expectsEnumRegistry(const std::string& name);

// A variant holding the type's value as its variant reader makes it from
// what its variant writer gives for an invalid variant.
QVariant defaultVariant(const std::string& name);
// The row of SampleValues.cpp, else for an enumeration its first value with a
// text; invalid when none.
Sample sampleFor(const std::string& name);
// For a value of the entity model, the members that {"value": ...} leaves out
// or writes null, and the lists it writes empty.
QStringList missingMembers(const std::string& name, const std::string& json);

// {"value": ...} through the typed writer and reader, on the variant's data.
std::string writeTyped(const std::string& name, const QVariant& value);
void readTyped(const std::string& name, const std::string& json, QVariant& value);
// The same through the variant writer and reader.
std::string writeVariant(const std::string& name, const QVariant& value);
void readVariant(const std::string& name, const std::string& json, QVariant& value);

} // namespace jsontest
