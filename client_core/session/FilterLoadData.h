#pragma once

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/EntityQueryMethod.h"
#include "sarvik/common/RelationQueryMethod.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QMap>
#include <QMetaType>
#include <QPair>

namespace sarvik::client::core {

// What one filter takes from the filter cache. A query method of Current
// leaves out what has ended: for a relation type, the first method applies
// to the entities at both ends and the second to the relation records.
struct FilterLoadData
{
    QMap<sarvik::db::EntityType, sarvik::common::EntityQueryMethod> entityTypes;
    QMap<sarvik::db::RelationType, QPair<sarvik::common::EntityQueryMethod, sarvik::common::RelationQueryMethod>>
        relationTypes;
    // Every user handed out satisfies it.
    sarvik::common::Predicate userPredicate = sarvik::common::ConstantPredicate::All;
};

} // namespace sarvik::client::core

Q_DECLARE_METATYPE(sarvik::client::core::FilterLoadData)
