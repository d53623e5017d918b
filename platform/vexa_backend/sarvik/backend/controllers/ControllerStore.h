#pragma once

#include "sarvik/backend/controllers/private/ControllerRowQuery.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/BackendClock.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/dto/ACUDiscoveryResponse.h"
#include "sarvik/db/DeviceCommunicationStatus.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
class EntityCacheService;
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
class ACUStatus;
class Entity;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;

// The controllers as the controllers page, the discovery and replacement
// dialogs and the controller editor read and change them: each controller
// with its status, power supply, four readers with their card types and
// doors, and the controller address pool of settings keys 3 and 4 (first and
// last address, both included).
class ControllerStore
{
public:
    ControllerStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<common::EntityCacheService> cache,
                    BackendClock clock);

    // Every current controller with its status record, and every attendance terminal.
    std::shared_ptr<common::DataSet> readPage() const;
    // The controllers page's rows: the columns it shows and decides on.
    QList<ControllerRowQuery::Row> pageRows() const;
    // The current controllers that report a password other than the system
    // password (no password set compares as the digest of an empty one).
    QList<int> withOtherPassword() const;
    // The controller with what the editor edits and reads beside it (status,
    // power supply, readers, card types, doors, their records and the AUX
    // functions' configurations), or for no id only the latter; both with
    // every controller, evacuation area, disaster plan and global headcount
    // area. Throws APIException(ResourceNotAvailable) for an id not stored.
    std::shared_ptr<common::DataSet> readEditor(std::optional<int> acuId) const;

    // Addresses of the pool that no stored controller has.
    int freeAddressCount() const;
    // The lowest of them; a null address when none is left.
    QHostAddress nextFreeAddress() const;

    // One controller per response, all in one transaction: the controller
    // (with the next free pool address, the settings' netmask, gateway and
    // ports), its status, power supply and four one-way doors with a reader
    // each. Serial -> new id. Throws APIException(InvalidData) for a serial
    // that does not pass the controller serial rule, code 1 for one that is
    // stored already or given twice, and InvalidOperation when the pool has
    // too few addresses; nothing is written then.
    QMap<QString, int> registerControllers(const QList<common::ACUDiscoveryResponse>& responses);
    // A new controller for the response that takes over the replaced one's
    // settings and every record of it; the replaced one is removed. Returns
    // the new id. Refuses (nothing written) an unknown id
    // (ResourceNotAvailable), an invalid serial or missing addresses
    // (InvalidData), a serial stored already (code 1), an address another
    // controller has (InvalidData) and a type the replaced controller's
    // serial does not allow (InvalidOperation).
    int replace(int acuId, const common::ACUDiscoveryResponse& replacement);
    // The controllers with their doors, readers, card types, power supplies,
    // statuses, the readers' access privileges and every record that links
    // them; unknown ids are skipped.
    void remove(const QList<int>& acuIds);
    // The editor's changes in one transaction, checked on what they leave
    // stored; a refusal writes nothing. Code 1 for a serial another
    // controller has; InvalidData for an address another controller has, a
    // reader number outside 1-4 or taken twice on a controller, a port
    // outside 1-65535, and entities or records the editor does not save.
    // Returns the controllers the set created, with their stored ids. A
    // created controller for which silent holds (its device does not answer)
    // has its status stored offline with it. The saved controllers' doors
    // follow their communication (DeviceStateStore::followCommunication) in
    // the same transaction.
    QList<std::shared_ptr<db::ACU>> saveEditor(const std::shared_ptr<common::DataSet>& changes,
                                               const std::function<bool(const db::ACU&)>& silent = {});

    // Current controllers by id; throws APIException(ResourceNotAvailable)
    // when one is not stored.
    QList<std::shared_ptr<db::ACU>> controllers(const QList<int>& acuIds) const;
    std::shared_ptr<db::ACU> controller(int acuId) const;
    QList<std::shared_ptr<db::ACU>> allControllers() const;
    QList<ControllerRowQuery::Holder> sharingSerialOrAddress(const QString& serial, int address) const;
    // The controller's status record, made when it has none yet (unsaved).
    std::shared_ptr<db::ACUStatus> status(int acuId) const;
    // The id of the controller's status record, 0 when it has none.
    int statusId(int acuId) const;
    // Sets the communication status alone of the controller's status record:
    // its other states, which may have changed meanwhile, stay; heard as any
    // status change. A record that holds that status already is left as it
    // is, and a controller without a record is left alone. Its doors follow
    // it (DeviceStateStore::followCommunication).
    void setCommunication(int acuId, db::DeviceCommunicationStatus communication);
    // Stores the changed controllers and statuses in one transaction.
    void update(const QList<std::shared_ptr<db::Entity>>& entities);
    // Door id -> ids of its readers, for the controller's upload.
    QMap<int, QList<int>> doorsWithReaders(int acuId) const;

    bool isSerialFree(const QString& serial) const;
    bool isControllerNameFree(const QString& name) const;
    bool isDoorNameFree(const QString& name) const;

private:
    QSet<quint32> usedAddresses() const;
    QList<quint32> freeAddresses(int wanted) const;
    // Records of the type whose end on the given side has one of the ids;
    // keys in storage order (first, second).
    QList<common::RelationWithKeys> links(db::RelationType type, bool ownersAreFirst, const QList<int>& ids) const;
    // The created controllers whose doors are all new, their doors'
    // statuses added to the set; the other saved controllers' doors follow
    // them once stored.
    QSet<int> newDoorsFollow(common::DataSet& changes, const QList<int>& created) const;
    void storedDoorsFollow(const QSet<int>& checked, const QSet<int>& followed) const;
    // Every current record of any type that has one of the entities at an end.
    QList<common::RelationWithKeys> allLinks(db::EntityType type, const QList<int>& ids) const;
    void addController(common::DataSet& set, const common::ACUDiscoveryResponse& response, quint32 address) const;
    // The steps of a new controller: its record, its status and power supply, and each door with its reader.
    std::shared_ptr<db::ACU> addControllerRecord(common::DataSet& set, const common::ACUDiscoveryResponse& response,
                                                 quint32 address, const SettingsValueStore::Values& settings,
                                                 const QDate& today) const;
    void addStatusAndPowerSupply(common::DataSet& set, int acuId, const QDate& today) const;
    void addDoorWithReader(common::DataSet& set, const db::ACU& acu, int number, int alerts,
                           const SettingsValueStore::Values& settings) const;
    // The replacement's record, with the replaced one's settings.
    std::shared_ptr<db::ACU> addReplacementRecord(common::DataSet& set, const db::ACU& old,
                                                  const common::ACUDiscoveryResponse& replacement,
                                                  quint32 address) const;
    void requireValidSavedControllers(const QList<int>& acuIds, const common::DataSet& saved,
                                      const QMap<int, int>& storedIds) const;
    void addMissingStatuses(common::DataSet& changes, const QList<int>& createdIds) const;
    void markOffline(common::DataSet& changes, const QList<std::shared_ptr<db::ACU>>& created,
                     const std::function<bool(const db::ACU&)>& silent) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<common::EntityCacheService> _cache;
    BackendClock _clock;
};

} // namespace sarvik::backend
