#pragma once

// The entity type as a member's value: its text, like the entity model's
// other enumerations (whose text forms come with the entity model's JSON).
// Include it in every source whose records hold an entity type.

#include "sarvik/db/EntityType.h"

#include <QString>

#include <string>

namespace sarvik::db {

template <class Archive>
std::string save_minimal(const Archive&, const EntityType& value)
{
    return toString(value).toStdString();
}

template <class Archive>
void load_minimal(const Archive&, EntityType& value, const std::string& text)
{
    value = stringToEntityType(QString::fromStdString(text));
}

} // namespace sarvik::db
