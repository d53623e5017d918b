/*
 * Defines relation changes as bit flags: Any is 1 | 2 = 3, so it covers both.
 */
#pragma once

#include <QFlags>
#include <QMetaType>

namespace sarvik::common {

enum class RelationChange : int { Linked = 1, Unlinked = 2, Any = 3 };
Q_DECLARE_FLAGS(RelationChanges, RelationChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(RelationChanges)

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RelationChange)
