#pragma once

#include "sarvik/db/EntityType.h"

#include <QMap>
#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Entity;
}

namespace sarvik::backend {

// Reading the change sets of the operator screens.

// Listed under a deleted tag.
bool isDeletion(const common::DataSet& changes, const std::shared_ptr<db::Entity>& entity);
// Not yet stored, as the store tells inserts from updates (whatever the tag).
bool isCreation(const db::Entity& entity);
// The relation changes pass as the store would take them (untagged ones as
// created); their ends are judged after writing.
void copyRelations(const common::DataSet& from, common::DataSet& to);
// The stored id of an entity of the set once persisted.
int persistedId(const QMap<db::EntityType, QMap<int, int>>& ids, db::EntityType type, int id);
// A save the rules refuse: InvalidOperation with the reason.
[[noreturn]] void refuseChange(const QString& reason);
void requireChange(bool holds, const QString& reason);

} // namespace sarvik::backend
