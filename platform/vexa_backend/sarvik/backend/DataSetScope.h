#pragma once

#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QList>
#include <QString>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

// A save takes only the kinds of records its own screen edits: any other
// entity or relation in the set throws InvalidData with the refusal.
void requireOnlyKinds(const common::DataSet& changes, const QList<db::EntityType>& entities,
                      const QList<db::RelationType>& relations, const QString& refusal);

} // namespace sarvik::backend
