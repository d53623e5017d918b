#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"

#include <QByteArray>

namespace sarvik::backend {

struct StoreParts;

// Tells of other workstations' commits as of this one's own: the hub gets
// the same batches a local save gives (snapshots read from the store for
// those who want them, removed entities and relation records from the log),
// and the store's id and relation change signals emit. A reload goes to
// the hub's reload subscribers.
class VEXA_BACKEND_CORE_EXPORT ChangeAnnouncer
{
public:
    ChangeAnnouncer(const StoreParts& parts, EntitySignalHub& hub);

    // Throws when a snapshot cannot be read; then nothing of the commit was told.
    void announce(const QList<ChangeRecord>& commit);
    void reload();

    // The log's data of removed entities, and of relation records.
    static QByteArray entitiesToData(const QList<std::shared_ptr<db::Entity>>& entities);
    static QList<std::shared_ptr<db::Entity>> entitiesFromData(const QByteArray& data);
    static QByteArray relationsToData(const QList<common::RelationWithKeys>& records);
    static QList<common::RelationWithKeys> relationsFromData(const QByteArray& data);

private:
    void addEntities(const ChangeRecord& record, EntitySignalHub::Commit& commit);
    void addRelations(const ChangeRecord& record, const QList<common::RelationWithKeys>& records,
                      EntitySignalHub::Commit& commit);
    void emitIds(const ChangeRecord& record);
    void emitRelations(const ChangeRecord& record, const QList<common::RelationWithKeys>& records);

    const StoreParts& _parts;
    EntitySignalHub& _hub;
};

} // namespace sarvik::backend
