/*
 * Defines the kinds of entity change as combinable bits; AnyCompleted is 1 + 2 + 8 = 11, which
 * leaves out Removing.
 */
#pragma once

#include <QFlags>
#include <QMetaType>

namespace sarvik::common {

enum class EntityChange : int { Persisted = 1, Updated = 2, Removing = 4, Removed = 8, AnyCompleted = 11 };
Q_DECLARE_FLAGS(EntityChanges, EntityChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(EntityChanges)

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::EntityChange)
