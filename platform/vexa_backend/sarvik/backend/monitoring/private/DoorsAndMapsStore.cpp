/*
 * Reads the maps and what is placed on them, and saves or deletes maps under a fixed order of
 * checks. Both writing methods refuse foreign kinds and callers without the privilege before they
 * open a transaction, then take the save lock, check the edit locks, write, remove pictures that
 * no record names, and commit. Some checks in save() run after the write because they count stored
 * records; an exception there leaves the transaction uncommitted. The session lookup and the file
 * store may be absent: without the first no write passes requireEditor(), without the second no
 * new picture is accepted.
 */
#include "sarvik/backend/monitoring/private/DoorsAndMapsStore.h"

#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/records/AdvancedControlChecks.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/sessions/OperatorStore.h"
#include "sarvik/backend/monitoring/private/PinnedDoorsStore.h"
#include "sarvik/backend/store/ResourceLockStore.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/records/StoredFileStore.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/User.h"

#include <QHash>
#include <QSet>

namespace sarvik::backend {

using common::APIException;
using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

constexpr qint64 WorkstationLockKey = 0x766578614d617073; // "vexaMaps"

// What a map holds: the link type, the kind at its far end and how a refusal names it.
struct Placement
{
    // The map is the first end of these relations and the placed entity the second; the link
    // checks below rely on that.
    RelationType relation;
    EntityType kind;
    const char* word;
};

const QList<Placement>& placements()
{
    // Both link checks run over this list. A further kind also has to be allowed in save() and
    // read through editorData().
    static const QList<Placement> all{{RelationType::MapDoorRelation, EntityType::Door, "door"},
                                      {RelationType::MapACURelation, EntityType::ACU, "controller"},
                                      {RelationType::MapCameraRelation, EntityType::Camera, "camera"}};
    return all;
}

const BulkDataReader::Selection& editorData()
{
    // The relations serve twice, for the read and for dropping links with a missing end, so the
    // kinds at both ends of each relation are listed as well.
    static const BulkDataReader::Selection selection{
        {EntityType::Map, EntityType::Door, EntityType::ACU, EntityType::Camera, EntityType::DoorStatus,
         EntityType::ACUStatus, EntityType::DoorProfile, EntityType::AccessZone, EntityType::InterlockConfig,
         EntityType::Reader},
        {RelationType::MapDoorRelation, RelationType::MapACURelation, RelationType::MapCameraRelation,
         RelationType::DoorCurrentStatusRelation, RelationType::ACUCurrentStatusRelation,
         RelationType::DoorProfileDoorRelation, RelationType::ZoneDoorRelation, RelationType::DoorCameraRelation,
         RelationType::InterlockConfigDoorsRelation, RelationType::DoorReaderRelation, RelationType::ReaderACURelation},
        EntityQueryMethod::Current};
    return selection;
}

[[noreturn]] void refuse(const QString& why)
{
    throw APIException(APIException::InvalidData, why);
}

[[noreturn]] void missing(const QString& why)
{
    throw APIException(APIException::ResourceNotAvailable, why);
}

QString normalName(const QString& name)
{
    // "  Ground   floor " becomes "Ground floor"; case is kept and counts. The result is only
    // compared and measured, never written back to the map.
    return name.simplified();
}

// A picture is the text of a stored file's id; a path or anything else is not.
QUuid pictureOf(const QString& imageUrl)
{
    // Writing the parsed id back and comparing refuses text that parses but is not exactly an id.
    // A null id means that no stored picture is named, and callers must expect it.
    const QUuid id = QUuid::fromString(imageUrl);
    for (const auto format : {QUuid::WithBraces, QUuid::WithoutBraces}) {
        if (!id.isNull() && imageUrl.compare(id.toString(format), Qt::CaseInsensitive) == 0)
            return id;
    }
    return QUuid();
}

// The records of the relation that the set writes (not those it removes).
QSet<RelationWithKeys> written(const DataSet& changes, RelationType type)
{
    QSet<RelationWithKeys> out = changes.getRelations().value(type);
    for (auto it = changes.getTaggedRelations().begin(); it != changes.getTaggedRelations().end(); ++it) {
        if (it.key().startsWith(DataSet::deletedTag))
            out.subtract(it.value());
    }
    return out;
}

QList<std::shared_ptr<db::Map>> mapsOf(const DataSet& changes, bool deleted)
{
    const auto kept = changes.filterDeleted(EntityType::Map);
    QList<std::shared_ptr<db::Map>> out;
    for (const auto& entity : changes.getEntities().value(EntityType::Map)) {
        // For a kept map contains() is true, so it is taken when deleted is false and skipped when
        // deleted is true; for a removed map it is the other way round.
        if (kept.contains(entity) != deleted)
            out << std::static_pointer_cast<db::Map>(entity);
    }
    return out;
}

QString nameOf(const std::shared_ptr<db::Entity>& entity)
{
    if (const auto door = std::dynamic_pointer_cast<db::Door>(entity))
        return door->getName();
    if (const auto acu = std::dynamic_pointer_cast<db::ACU>(entity))
        return acu->getName();
    if (const auto camera = std::dynamic_pointer_cast<db::Camera>(entity))
        return camera->getName();
    return QString();
}

} // namespace

DoorsAndMapsStore::DoorsAndMapsStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files,
                                     common::AuthorizationChecker::SessionLookup sessions, common::CallerContext caller)
    : _store(std::move(store)), _files(std::move(files)), _sessions(std::move(sessions)), _caller(std::move(caller))
{
    Q_ASSERT(_store);
}

std::shared_ptr<DataSet> DoorsAndMapsStore::readMaps() const
{
    const auto maps = StoreEntityService::cloned(_store->getAll(EntityType::Map, EntityQueryMethod::Current));
    auto data = std::make_shared<DataSet>();
    data->addEntities(DataSet::EntitySet(maps.begin(), maps.end()));
    return data;
}

std::shared_ptr<DataSet> DoorsAndMapsStore::readDoorList() const
{
    return PinnedDoorsStore(_store).read(std::nullopt);
}

std::shared_ptr<DataSet> DoorsAndMapsStore::readEditor() const
{
    auto data = BulkDataReader::read(*_store, editorData());
    BulkDataReader::dropDanglingRelations(*data, editorData().relations);
    APIDataSanitizer::sanitizeDataSet(*data, nullptr);
    return data;
}

void DoorsAndMapsStore::save(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::Map},
                     {RelationType::MapDoorRelation, RelationType::MapACURelation, RelationType::MapCameraRelation},
                     QStringLiteral("Only maps with their doors, controllers and cameras can be saved here."));
    const QString holderName = requireEditor();

    Transaction transaction(_store->transactions());
    lockForSave();
    requireMapsLockHeld(holderName);
    QList<QUuid> unused;
    const QSet<QString> names = requireSoundMaps(*changes, unused);
    for (const auto& map : mapsOf(*changes, true)) {
        // The stored record is asked, not the one in the set, and before the write, while it is
        // still current. A map that is already gone adds no picture and is not refused.
        if (const auto stored = _store->getById(EntityType::Map, map->getId(), EntityQueryMethod::Current))
            unused << pictureOf(std::static_pointer_cast<db::Map>(stored)->getImageUrl());
    }
    requireCurrentEnds(*changes);
    _store->persistDataSet(changes);
    requireOneMapEach(*changes);
    requireUniqueNames(names);
    // With the save: a failed one keeps the old pictures, a committed one leaves no unnamed file.
    removeUnusedPictures(unused);
    transaction.commit();
}

void DoorsAndMapsStore::remove(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::Map},
                     {RelationType::MapDoorRelation, RelationType::MapACURelation, RelationType::MapCameraRelation},
                     QStringLiteral("Only maps can be deleted here."));
    const QString holderName = requireEditor();
    QList<int> ids;
    QList<common::LockableResource> resources;
    for (const auto& map : changes->getEntities().value(EntityType::Map)) {
        // Tags do not matter here: whatever map the set holds is to be deleted. Unsaved maps, with
        // ids of 0 or less, and repeated ids are skipped; the size comparison further down needs
        // ids without repeats.
        if (map->getId() > 0 && !ids.contains(map->getId())) {
            ids << map->getId();
            resources << common::LockableResource{common::LockableResource::EntityKind, EntityType::Map, map->getId()};
        }
    }
    if (ids.isEmpty())
        refuse(QStringLiteral("No map was given."));

    Transaction transaction(_store->transactions());
    lockForSave();
    // save() demands the caller's own lock on all maps; this asks only about write locks on the
    // maps to be deleted, one resource per map.
    advanced::requireNotWriteLocked(*_store, _caller, holderName, resources,
                                    QStringLiteral("The maps are being edited by %1."));
    const auto stored = _store->getManyById(EntityType::Map, ids, EntityQueryMethod::Current);
    if (stored.size() != ids.size())
        missing(QStringLiteral("The map no longer exists."));
    // A removed map takes its links along.
    auto removal = std::make_shared<DataSet>();
    // The removal is built from the stored records, so of the caller's set only the map ids have
    // an effect.
    removal->addEntities(DataSet::EntitySet(stored.begin(), stored.end()), DataSet::deletedTag + db::Map::typeName);
    QList<QUuid> pictures;
    for (const auto& map : stored)
        pictures << pictureOf(std::static_pointer_cast<db::Map>(map)->getImageUrl());
    _store->persistDataSet(removal);
    removeUnusedPictures(pictures);
    transaction.commit();
}

QString DoorsAndMapsStore::requireEditor() const
{
    const auto userName = _sessions ? _sessions(_caller) : std::nullopt;
    // A missing lookup and a session without a user both count as not signed in; a known user
    // without an operator record or without full access is denied instead.
    if (!userName)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    const OperatorStore operators(_store);
    const auto admin = operators.findByName(*userName);
    if (!admin
        || !common::requirePrivilege(operators.privilegesOf(*admin),
                                     common::Privilege::fromKey(QStringLiteral("IDoorsAndMapsPage")),
                                     db::AdminPrivilegeAccessLevel::FullAccess))
        throw common::AccessDeniedException(common::AccessDeniedException::AccessDenied);
    return *userName;
}

// The map dialog and the map tabs hold the write lock on all maps while they edit.
void DoorsAndMapsStore::requireMapsLockHeld(const QString& holderName) const
{
    ResourceLockStore locks(_store->connections(), _store->transactions(), [store = _store] { return store->now(); });
    const ResourceLockStore::LockMap wanted{
        {{common::LockableResource::EntitySetKind, EntityType::Map, -1}, common::ResourceLockType::Write}};
    // Not InvalidOperation: the map dialog takes that for a failed upload.
    if (!locks.holds(wanted, {_caller.token, holderName}))
        throw APIException(APIException::ResourceNotAvailable,
                           QStringLiteral("The maps can be saved only while they are being edited."));
}

// What the map dialog checks, for what the set makes new: a map saved as it
// was stored (its zoom, say) keeps the name and picture it has.
QSet<QString> DoorsAndMapsStore::requireSoundMaps(const DataSet& changes, QList<QUuid>& replaced) const
{
    QSet<QString> names;
    for (const auto& map : mapsOf(changes, false)) {
        std::shared_ptr<db::Map> stored;
        // A map that is not persistent or has no positive id is new. It leaves stored null, so the
        // name and picture checks below both apply to it.
        if (map->isPersistent() && map->getId() > 0) {
            stored = std::static_pointer_cast<db::Map>(
                _store->getById(EntityType::Map, map->getId(), EntityQueryMethod::Current));
            if (!stored)
                missing(QStringLiteral("The map no longer exists."));
        }
        const QString name = normalName(map->getName());
        // A name that changed only in spacing counts as unchanged, so an old name outside the
        // limits does not block a save. Lengths are taken from the normalized name: " A  b "
        // counts as 3 and passes. Only new names are returned, and only those are later checked
        // for uniqueness.
        if (!stored || name != normalName(stored->getName())) {
            if (name.size() < 3 || name.size() > 50)
                refuse(QStringLiteral("A map must have a name between 3 and 50 characters."));
            names << name;
        }
        // The texts are compared as they stand, so a map whose image is not a file id can still be
        // saved while that image stays untouched.
        if (stored && map->getImageUrl() == stored->getImageUrl())
            continue;
        const QUuid picture = pictureOf(map->getImageUrl());
        if (picture.isNull() || !_files || !_files->contains(picture))
            refuse(QStringLiteral("A map must have a valid image"));
        // The old picture is only a candidate. If just the braces of the id changed, old and new
        // are the same file, and removeUnusedPictures() finds it still named and keeps it.
        if (stored)
            replaced << pictureOf(stored->getImageUrl());
    }
    return names;
}

void DoorsAndMapsStore::requireCurrentEnds(const DataSet& changes) const
{
    // New maps have no stored record yet, so links from them are exempt from the check for current
    // maps; links from maps that the set does not carry are checked. Ids are gathered in sets so
    // that a repeated id does not upset the size comparisons.
    QSet<int> newMaps;
    QSet<int> storedMaps;
    for (const auto& map : mapsOf(changes, false))
        (map->isPersistent() && map->getId() > 0 ? storedMaps : newMaps) << map->getId();
    for (const Placement& placement : placements()) {
        QSet<int> ends;
        for (const auto& link : written(changes, placement.relation)) {
            ends << link.secondId;
            if (!newMaps.contains(link.firstId))
                storedMaps << link.firstId;
        }
        if (_store->getManyById(placement.kind, ends.values(), EntityQueryMethod::Current).size() != ends.size())
            missing(QStringLiteral("A %1 placed on the map no longer exists.").arg(QLatin1String(placement.word)));
    }
    if (_store->getManyById(EntityType::Map, storedMaps.values(), EntityQueryMethod::Current).size()
        != storedMaps.size())
        missing(QStringLiteral("The map no longer exists."));
}

// After the set is written, inside its transaction: the stored links count.
void DoorsAndMapsStore::requireOneMapEach(const DataSet& changes) const
{
    for (const Placement& placement : placements()) {
        QSet<int> placed;
        for (const auto& link : written(changes, placement.relation))
            placed << link.secondId;
        if (placed.isEmpty())
            continue;
        // With door 7 stored on map 1, a set that adds it to map 2 finds two links here and is
        // refused. If the same set also removes the link to map 1, one link remains and the move
        // passes.
        const auto mapsOfEntity = advanced::currentLinks(*_store, placement.relation).bySecond;
        for (const int id : placed) {
            if (mapsOfEntity.count(id) <= 1)
                continue;
            refuse(QStringLiteral("The %1 \"%2\" is already placed on another map.")
                       .arg(QLatin1String(placement.word),
                            nameOf(_store->getById(placement.kind, id, EntityQueryMethod::Current))));
        }
    }
}

// After the set is written: each name given is one map's only.
void DoorsAndMapsStore::requireUniqueNames(const QSet<QString>& names) const
{
    if (names.isEmpty())
        return;
    QSet<QString> seen;
    for (const auto& entity : _store->getAll(EntityType::Map, EntityQueryMethod::Current)) {
        const QString name = normalName(std::static_pointer_cast<db::Map>(entity)->getName());
        // The set of seen names collects what is read, but only repeats of a name given by this
        // save are refused. With "Lobby" given and stored on two maps, the second one read throws.
        // A map deleted in the same set is no longer current, so its name is free.
        if (names.contains(name) && seen.contains(name))
            throw APIException(APIException::NotUnique, QStringLiteral("Map with the same name already exists."));
        seen << name;
    }
}

void DoorsAndMapsStore::lockForSave() const
{
    // Call this inside the transaction and before the checks. Checks and write are separate steps:
    // without the locks, two saves at once could each count one link for a door and together place
    // it on two maps.
    _store->keepLockedInTransaction(QStringLiteral("maps"));
    SqlRunner::lockAcrossWorkstations(_store->connections().database(), WorkstationLockKey);
}

// Records name a file by the text of its id, with or without braces. Inside
// the transaction, after the set is written: what it names counts.
void DoorsAndMapsStore::removeUnusedPictures(const QList<QUuid>& pictures) const
{
    if (!_files)
        return;
    for (const QUuid& picture : pictures) {
        if (picture.isNull())
            continue;
        QVariantList texts;
        // The database is asked for exact texts, so four spellings are listed: with and without
        // braces, each in lower and upper case.
        for (const QString& text : {picture.toString(QUuid::WithBraces), picture.toString(QUuid::WithoutBraces)})
            texts << text << text.toUpper();
        const auto namedBy = [&](EntityType type, const common::Field& field) {
            // EntityQueryMethod::All takes in records that are no longer current, so a file that
            // such a record names is kept.
            return _store->getCount(type, common::Predicate(common::Predicate::InList, field, texts),
                                    EntityQueryMethod::All)
                > 0;
        };
        // User photos are named by the same kind of id, so a picture is removed only when neither
        // a map nor a user names it.
        if (!namedBy(EntityType::Map, db::Map::ImageUrl) && !namedBy(EntityType::User, db::User::PhotoUrl))
            _files->remove(picture);
    }
}

} // namespace sarvik::backend
