/*
 * Finds ended users or visitors, tells which of them still have uploads waiting, and erases chosen
 * ones together with their data. Reading and erasing share the same two lookups: which users carry
 * an end time, and which of them appear among the pending changes. Erasing repeats both inside its
 * own transaction, under the users lock, so it does not rely on an answer read earlier. It notes
 * the photo names and dependent ids first, then deletes events, fingerprints and locations before
 * the users, and commits last.
 */
#include "sarvik/backend/users/private/PermanentUserDeletion.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/devices/PendingChangeStore.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/User.h"

#include <QSqlDriver>
#include <QUuid>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::Predicate;
using db::EntityType;
using db::HandleType;

PermanentUserDeletion::PermanentUserDeletion(std::shared_ptr<StoreEntityService> store,
                                             std::shared_ptr<StoredFileStore> files)
    : _store(std::move(store)), _files(std::move(files))
{
}

// Asks the store for users of any state with an end time set, then keeps those whose guest flag
// equals guestMode, so one call yields either ordinary users or visitors, never a mix.
QList<int> PermanentUserDeletion::marked(bool guestMode) const
{
    QList<int> ids;
    const Predicate ended(Predicate::IsNotNull, db::HistoricEntity::HistoricValidTo);
    for (const auto& entity : _store->getMany(EntityType::User, ended, EntityQueryMethod::All)) {
        const auto user = std::static_pointer_cast<db::User>(entity);
        if (user->getIsGuest() == guestMode && user->getHistoricValidTo().isValid())
            ids << user->getId();
    }
    return ids;
}

bool PermanentUserDeletion::anyMarked(bool guestMode) const
{
    return !marked(guestMode).isEmpty();
}

QPair<std::shared_ptr<DataSet>, QMap<int, bool>> PermanentUserDeletion::read(bool guestMode) const
{
    const QList<int> ids = marked(guestMode);
    auto data = std::make_shared<DataSet>();
    const auto users = _store->getManyById(EntityType::User, ids, EntityQueryMethod::All);
    data->addEntities(DataSet::EntitySet(users.begin(), users.end()));
    // Both relations hold the user first, so secondId is the department or access group. Ended
    // links and ended far ends are read too, because the links of an ended user may have ended as
    // well.
    for (const auto [relation, far] : {qMakePair(db::RelationType::DepartmentUserRelation, EntityType::Department),
                                       qMakePair(db::RelationType::AccessGroupUserRelation, EntityType::AccessGroup)}) {
        const auto links = BulkDataReader::relationsOf(*_store, relation, ids, EntityQueryMethod::All);
        QList<int> farIds;
        for (const auto& link : links)
            farIds << link.secondId;
        const auto ends = _store->getManyById(far, farIds, EntityQueryMethod::All);
        data->addEntities(DataSet::EntitySet(ends.begin(), ends.end()));
        data->addRelations(links);
    }
    return {data, pendingUploads(ids)};
}

// Gives each id an entry, false until it is found among the waiting items, so a caller can look up
// whichever user it passed. With ids 4 and 9, and only 9 waiting, the result is {4: false, 9:
// true}.
QMap<int, bool> PermanentUserDeletion::pendingUploads(const QList<int>& userIds) const
{
    QMap<int, bool> pending;
    for (const int id : userIds)
        pending.insert(id, false);
    if (userIds.isEmpty())
        return pending;
    // What the controllers hold, not the cache, which a refresh may not
    // have reached yet.
    const QSet<int> waiting = PendingChangeStore(_store).waitingItems(db::PendingChangeDataRelatedEntityType::User);
    for (const int id : userIds) {
        if (waiting.contains(id))
            pending.insert(id, true);
    }
    return pending;
}

void PermanentUserDeletion::remove(const QList<int>& userIds)
{
    if (userIds.isEmpty())
        return;
    Transaction transaction(_store->transactions());
    // Taken before the marks are read, so that the checks and the deletions below work on the same
    // state of the users.
    _store->keepLockedInTransaction(QStringLiteral("users"));
    // Users and visitors are both accepted, whichever mode the caller listed them in.
    const QList<int> markedUsers = marked(false) + marked(true);
    const auto users = _store->getManyById(EntityType::User, userIds, EntityQueryMethod::All);
    for (const auto& entity : users) {
        if (!markedUsers.contains(entity->getId()))
            throw APIException(APIException::InvalidData,
                               QStringLiteral("Only users marked as deleted can be deleted permanently."));
    }
    // Compared with the distinct ids, so a repeated id does not pass for a missing user: ids 7, 7
    // and 9 ask for two users.
    if (users.size() != QSet<int>(userIds.begin(), userIds.end()).size())
        throw APIException(APIException::ResourceNotAvailable, QStringLiteral("The user no longer exists."));
    const auto pending = pendingUploads(userIds);
    if (std::any_of(pending.begin(), pending.end(), [](bool waiting) { return waiting; }))
        throw APIException(APIException::InvalidOperation,
                           QStringLiteral("Uploads are still pending for a user to be deleted."));

    // A photo URL that is no UUID becomes a null QUuid here.
    QList<QUuid> photos;
    for (const auto& entity : users)
        photos << QUuid::fromString(std::static_pointer_cast<db::User>(entity)->getPhotoUrl());
    // Collects the ids at the far ends of the handle for the given users, ended ones included; a
    // link whose far entity is missing adds nothing. It runs for both kinds before the first
    // deletion, while the links that lead to these entities are still there.
    const auto owned = [&](HandleType handle) {
        QList<int> ids;
        const auto found =
            _store->getRelationsOf(handle, userIds, common::RelationQueryMethod::All, EntityQueryMethod::All);
        for (const auto& list : found) {
            for (const auto& pair : list) {
                if (pair.first)
                    ids << pair.first->getId();
            }
        }
        return ids;
    };
    const QList<int> fingerprints = owned(HandleType::FingerprintUserRelation_FingerprintsHandle);
    const QList<int> locations = owned(HandleType::UserLastLocationRelation_LastLocationsHandle);
    removeEvents(userIds);
    for (const auto& [type, ids] : {qMakePair(EntityType::FingerprintTemplate, fingerprints),
                                    qMakePair(EntityType::UserLastLocation, locations)}) {
        for (const auto& entity : _store->getManyById(type, ids, EntityQueryMethod::All))
            _store->forceRemove(type, entity);
    }
    for (const auto& entity : users)
        _store->forceRemove(EntityType::User, entity);
    for (const QUuid& photo : photos)
        _files->remove(photo);
    transaction.commit();
}

// Movement events may run into the millions: removed by statement, not one by one.
void PermanentUserDeletion::removeEvents(const QList<int>& userIds) const
{
    // Table and column names come from the entity mapping. Identifiers cannot be bound as query
    // parameters, so the driver escapes them, while the user ids are bound chunk by chunk.
    const auto& mapping = _store->mapping();
    const auto* events = mapping.entityClass(int(EntityType::Event));
    const auto* slot = mapping.fieldSlot(*events, db::Event::UserId);
    const QSqlDatabase db = _store->connections().database();
    const auto name = [&db](const QString& plain) {
        return db.driver()->escapeIdentifier(plain, QSqlDriver::FieldName);
    };
    const QString table = name(events->table->name);
    const QString column = name(events->table->columns.at(slot->column).name);
    SqlRunner::forChunks(userIds, [&](const QVariantList& chunk) {
        // The three-argument arg fills its markers in one pass, so a percent sign within a name is
        // not taken for another marker.
        SqlRunner::run(
            db,
            QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(table, column, SqlRunner::placeholders(chunk.size())),
            chunk);
    });
}

} // namespace sarvik::backend
