#pragma once

#include "sarvik/backend/store/sql/StoreMapping.h"

#include <QList>

namespace sarvik::backend {

class PersistRun;

// The save step that removes stored entities: historic ones are closed (their
// validity ends now) unless removal is forced; others are deleted with their
// relations. Snapshots for the hub are taken before the rows go.
class EntityRemovals
{
public:
    explicit EntityRemovals(PersistRun& run) : _run(run) {}

    void write();

private:
    void close(const StoreMapping::EntityClass& cls, const QList<int>& ids);
    void removeRelationsOf(const StoreMapping::EntityTable& table, const QList<int>& ids);

    PersistRun& _run;
};

} // namespace sarvik::backend
