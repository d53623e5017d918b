#pragma once

#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/HandleType.h"
#include "sarvik/db/RelationType.h"

#include <QList>
#include <QSet>
#include <QString>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// A save takes only the kinds of records its own screen edits: any other
// entity or relation in the set throws InvalidData with the refusal.
void requireOnlyKinds(const common::DataSet& changes, const QList<db::EntityType>& entities,
                      const QList<db::RelationType>& relations, const QString& refusal);

// The current records of the handle around the owners.
QSet<common::RelationWithKeys> currentLinks(StoreEntityService& store, db::HandleType handle,
                                            const QList<int>& ownerIds);

// A load puts the current links of the handle around the owners into the
// set and returns the ids at their far ends.
QList<int> addCurrentLinks(StoreEntityService& store, common::DataSet& data, db::HandleType handle,
                           const QList<int>& owners);
// Copies of the current entities of the ids go into the set.
void addCurrentEntities(StoreEntityService& store, common::DataSet& data, db::EntityType type, const QList<int>& ids);

// Every department membership the set creates starts on the backend's day,
// whatever day the client's clock gave it.
void startNewMemberships(StoreEntityService& store, common::DataSet& changes);

} // namespace sarvik::backend
