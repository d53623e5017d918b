/*
 * Checks the entities and then the relations of a change set against the kinds allowed, and throws
 * at the first foreign kind that holds anything.
 */
#include "sarvik/backend/DataSetScope.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"

namespace sarvik::backend {

void requireOnlyKinds(const common::DataSet& changes, const QList<db::EntityType>& entities,
                      const QList<db::RelationType>& relations, const QString& refusal)
{
    const auto refuse = [&refusal] { throw common::APIException(common::APIException::InvalidData, refusal); };
    const auto& givenEntities = changes.getEntities();
    for (auto it = givenEntities.begin(); it != givenEntities.end(); ++it) {
        // A foreign kind with nothing under it passes, so a set may carry the bare key.
        if (!entities.contains(it.key()) && !it.value().isEmpty())
            refuse();
    }
    const auto& givenRelations = changes.getRelations();
    for (auto it = givenRelations.begin(); it != givenRelations.end(); ++it) {
        if (!relations.contains(it.key()) && !it.value().isEmpty())
            refuse();
    }
}

} // namespace sarvik::backend
