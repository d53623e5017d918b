#pragma once

#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/RelationType.h"

#include <QList>
#include <QPair>

namespace sarvik::backend {

// How listeners of links and unlinks hear of the records the hub announces
// as moved: as the unlink of each old record and the link of its new one.

// The record a moved one replaced; without a relation of its own it gets an
// empty one of the type.
common::RelationWithKeys oldRecordOf(const common::RelationWithKeys& moved, db::RelationType type);

// (kind, records) as a listener for the wanted link kinds hears them; other
// kinds than a move pass as they are.
QList<QPair<int, QList<common::RelationWithKeys>>>
asLinks(int kind, db::RelationType type, const QList<common::RelationWithKeys>& relations, int wanted);

} // namespace sarvik::backend
