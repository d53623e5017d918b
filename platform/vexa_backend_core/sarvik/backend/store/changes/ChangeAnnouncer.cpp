/*
 * Replays one logged commit in two passes, so that this store's listeners hear of it like one of
 * their own. The first pass parses each row's data, reads the snapshots that subscribers want and
 * gathers the hub's batches; the second emits on the existing id and relation proxies, and the hub
 * gets its commit last. The ToData and FromData functions are the two directions of the log's
 * JSON: a change to one side needs its counterpart in the other.
 */
#include "sarvik/backend/store/changes/ChangeAnnouncer.h"

#include "sarvik/backend/store/StoreParts.h"
#include "sarvik/backend/store/changes/ChangeLog.h"
#include "sarvik/backend/store/changes/RelatedSnapshots.h"
#include "sarvik/backend/store/changes/SignalProxyRegistry.h"
#include "sarvik/backend/store/sql/EntityReader.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/common/IDSignalProxy.h"
#include "sarvik/common/RelationSignalProxy.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/Relation.h"

#include <QByteArrayList>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace sarvik::backend {

namespace {

using R = SignalProxyRegistry;

// record.kind is a set of bits, and the batches follow the order of this list: a row with Removing
// and Removed set gives two batches, Removing first, over the same snapshot.
const QList<int> entityKinds{EntitySignalHub::Persisted, EntitySignalHub::Updated, EntitySignalHub::Removing,
                             EntitySignalHub::Removed, EntitySignalHub::HistoricChanged};
const QList<int> relationKinds{EntitySignalHub::Linked, EntitySignalHub::Unlinked,
                               EntitySignalHub::RelationHistoricChanged, EntitySignalHub::Moved};

// Text that does not parse, or is no object, gives an empty object rather than an error.
QJsonObject documentOf(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

QByteArray jsonOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// As a QJsonObject of first, old, relation and second writes it (keys
// sorted, compact), put together as text: the relation's own JSON is
// re-read only to sort its keys, once per distinct text.
QByteArray recordJson(const common::RelationWithKeys& record, QHash<QByteArray, QByteArray>& relations)
{
    const QByteArray written = db::EntityJson::toJson(record.relation);
    auto relation = relations.constFind(written);
    if (relation == relations.constEnd())
        relation = relations.insert(written, jsonOf(documentOf(written)));
    // The names are appended in alphabetical order by hand, as a QJsonObject would sort them. Ends
    // 3 and 7 without an old relation give {"first":3,"relation":{...},"second":7}.
    QByteArray json = "{\"first\":" + QByteArray::number(record.firstId);
    if (const auto* old = record.getOldRelation())
        json += ",\"old\":" + recordJson(*old, relations);
    return json + ",\"relation\":" + relation.value() + ",\"second\":" + QByteArray::number(record.secondId) + '}';
}

// The reverse of recordJson, following "old" to whatever depth it was nested. A key that is absent
// or not a number becomes 0.
common::RelationWithKeys recordFrom(const QJsonObject& object)
{
    common::RelationWithKeys record(db::EntityJson::relationFromJson(jsonOf(object.value("relation").toObject())),
                                    object.value("first").toInt(), object.value("second").toInt());
    if (object.contains(QStringLiteral("old")))
        record.setOldRelation(recordFrom(object.value("old").toObject()));
    return record;
}

} // namespace

ChangeAnnouncer::ChangeAnnouncer(const StoreParts& parts, EntitySignalHub& hub) : _parts(parts), _hub(hub) {}

void ChangeAnnouncer::announce(const QList<ChangeRecord>& commit)
{
    // Everything is read before anything is told: a read that fails leaves
    // the commit untold, to be announced whole when it is read again.
    EntitySignalHub::Commit out;
    QList<QList<common::RelationWithKeys>> relations; // of each relation row, in order
    // Rows of another family are skipped in both loops alike, which keeps relationRow in step with
    // the list filled here.
    for (const ChangeRecord& record : commit) {
        if (record.family == ChangeLog::EntityFamily) {
            addEntities(record, out);
        } else if (record.family == ChangeLog::RelationFamily) {
            relations << relationsFromData(record.data);
            addRelations(record, relations.last(), out);
        }
    }
    // Comes after the loop, so that it gets the batches of all relation rows at once, and before
    // the first emit.
    RelatedSnapshots::attach(_parts, _hub, out.relations);
    // Counts relation rows only: for the rows relation, entity, relation, the third row takes
    // relations.at(1).
    int relationRow = 0;
    for (const ChangeRecord& record : commit) {
        if (record.family == ChangeLog::EntityFamily)
            emitIds(record);
        else if (record.family == ChangeLog::RelationFamily)
            emitRelations(record, relations.at(relationRow++));
    }
    _hub.publish(std::move(out));
}

void ChangeAnnouncer::reload()
{
    _hub.publishReload();
}

void ChangeAnnouncer::addEntities(const ChangeRecord& record, EntitySignalHub::Commit& commit)
{
    const auto type = static_cast<db::EntityType>(record.type);
    // Such a row gives the hub no batch, but emitIds still runs for it: the proxies' listeners do
    // not depend on the hub's subscribers.
    if (!_parts.mapping.entityClass(record.type) || !_hub.wantsNotice(type))
        return;
    // Stays empty when the type's subscribers want no entities; the batch still goes out as a bare
    // notice.
    QList<std::shared_ptr<db::Entity>> snapshot;
    // What was removed can no longer be counted on to be in the store, so its state comes from the
    // row itself.
    if (record.kind & (EntitySignalHub::Removing | EntitySignalHub::Removed))
        snapshot = entitiesFromData(record.data);
    else if (_hub.wantsEntities(type))
        snapshot = _parts.reader.getManyById(type, record.ids, common::EntityQueryMethod::All);
    for (int kind : entityKinds) {
        if (record.kind & kind)
            commit.entities << EntitySignalHub::EntityBatch{kind, type, snapshot};
    }
}

// Gives one batch for each kind bit set, all with the same records. Unlike addEntities it does not
// ask first whether anyone wants them.
void ChangeAnnouncer::addRelations(const ChangeRecord& record, const QList<common::RelationWithKeys>& records,
                                   EntitySignalHub::Commit& commit)
{
    for (int kind : relationKinds) {
        if (record.kind & kind)
            commit.relations << EntitySignalHub::RelationBatch{kind, static_cast<db::RelationType>(record.type),
                                                               records};
    }
}

void ChangeAnnouncer::emitIds(const ChangeRecord& record)
{
    QList<R::IdSignal> signalsOf;
    if (record.kind & EntitySignalHub::Persisted)
        signalsOf << R::IdSignal::Persisted;
    if (record.kind & EntitySignalHub::Updated)
        signalsOf << R::IdSignal::Updated;
    if (record.kind & EntitySignalHub::Removing)
        signalsOf << R::IdSignal::Removing;
    if (record.kind & EntitySignalHub::Removed)
        signalsOf << R::IdSignal::Removed;
    if (record.kind & EntitySignalHub::HistoricChanged)
        signalsOf << R::IdSignal::HistoricChanged;
    // Goes through the bases too, so that a listener on a base type hears of changes to its
    // subtypes.
    for (const auto type : _parts.mapping.withBases(record.type)) {
        for (const auto kind : signalsOf) {
            if (auto proxy = _parts.proxies.existingIdProxy(kind, type))
                proxy->emitDirectSignal(record.ids, nullptr);
        }
    }
}

void ChangeAnnouncer::emitRelations(const ChangeRecord& record, const QList<common::RelationWithKeys>& records)
{
    // Sets, so that an entity in several records is named once: the pairs (1,5) and (1,6) give the
    // first type {1} and the second {5,6}. When both ends have the same type, their ids share one
    // set.
    QMap<db::EntityType, QSet<int>> ends;
    QList<QPair<common::RelationSignalProxy::Data, common::RelationSignalProxy::Data>> changes;
    for (const auto& r : records) {
        if (!r.relation)
            continue;
        ends[r.relation->getFirstType()] << r.firstId;
        ends[r.relation->getSecondType()] << r.secondId;
        // Carries the relation record alone; the two leading members stay null.
        const common::RelationSignalProxy::Data data{nullptr, nullptr, r.relation};
        // Each pair is the state before and the state after. Linked gives (empty, data), Unlinked
        // (data, empty), and a moved or historic change has the record on both sides.
        changes << qMakePair(record.kind & EntitySignalHub::Linked ? common::RelationSignalProxy::Data{} : data,
                             record.kind & EntitySignalHub::Unlinked ? common::RelationSignalProxy::Data{} : data);
    }
    for (auto it = ends.begin(); it != ends.end(); ++it) {
        for (const auto type : _parts.mapping.withBases(int(it.key()))) {
            if (auto proxy = _parts.proxies.existingIdProxy(R::IdSignal::RelationsChanged, type))
                proxy->emitDirectSignal(it.value().values(), nullptr);
        }
    }
    const auto type = static_cast<db::RelationType>(record.type);
    if (auto proxy = _parts.proxies.existingRelationProxy(R::RelationSignal::Changed, type))
        proxy->emitDirectChangeSignal(changes, nullptr);
}

QByteArray ChangeAnnouncer::entitiesToData(const QList<std::shared_ptr<db::Entity>>& entities)
{
    QJsonArray array;
    // Parsed again so that each entity is nested in the array as an object and not as a quoted
    // string.
    for (const auto& entity : entities)
        array << documentOf(db::EntityJson::toJson(entity));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QList<std::shared_ptr<db::Entity>> ChangeAnnouncer::entitiesFromData(const QByteArray& data)
{
    QList<std::shared_ptr<db::Entity>> entities;
    for (const QJsonValue& value : QJsonDocument::fromJson(data).array()) {
        // An entity that cannot be rebuilt is left out, so the result can be shorter than the
        // row's ids.
        if (auto entity = db::EntityJson::entityFromJson(jsonOf(value.toObject())))
            entities << entity;
    }
    return entities;
}

QByteArray ChangeAnnouncer::relationsToData(const QList<common::RelationWithKeys>& records)
{
    // Shared by all records of this call, nested old ones included, so that a relation text that
    // repeats is sorted once.
    QHash<QByteArray, QByteArray> relations;
    QByteArrayList texts;
    for (const auto& record : records)
        texts << recordJson(record, relations);
    return '[' + texts.join(',') + ']';
}

QList<common::RelationWithKeys> ChangeAnnouncer::relationsFromData(const QByteArray& data)
{
    QList<common::RelationWithKeys> records;
    for (const QJsonValue& value : QJsonDocument::fromJson(data).array()) {
        auto record = recordFrom(value.toObject());
        // A record without a relation has no types to announce it under, so it is dropped here.
        if (record.relation)
            records << record;
    }
    return records;
}

} // namespace sarvik::backend
