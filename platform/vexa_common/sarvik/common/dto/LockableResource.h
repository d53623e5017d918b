#pragma once

#include "vexa_common_export.h"

#include <QMetaType>
#include <QString>

namespace sarvik::db {
enum class EntityType : int;
}

namespace sarvik::common {

// The key of an editing lock. Resources are identified and ordered by their
// key text "<kind>;<entity type>;<id>", so every lock map has the same order
// in every process.
struct VEXA_COMMON_EXPORT LockableResource
{
    static constexpr int EntityKind = 1;
    static constexpr int EntitySetKind = 2; // a whole type; id -1
    // Something that is no entity, named by a type and a number: a run or
    // a settings dialog that one operator at a time may have.
    static constexpr int GuardKind = 3;

    int kind = 0;
    db::EntityType entityType{};
    int id = 0;

    // "Entity", "EntitySet", "Guard" or "Unknown", the entity type's name and the id.
    QString toString() const;

    bool operator==(const LockableResource& other) const { return toString() == other.toString(); }
    bool operator!=(const LockableResource& other) const { return !(*this == other); }
    bool operator<(const LockableResource& other) const { return toString() < other.toString(); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::LockableResource)
