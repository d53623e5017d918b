#pragma once

#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/dto/CallerContext.h"

#include <QList>
#include <QSet>
#include <QUuid>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;
class StoredFileStore;

// The doors-and-maps page's data: the floor maps, the doors, controllers and
// cameras placed on them, and the door list. A map's picture is a stored
// file named by the text of its id.
class DoorsAndMapsStore
{
public:
    DoorsAndMapsStore(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files,
                      common::AuthorizationChecker::SessionLookup sessions = {}, common::CallerContext caller = {});

    // Every map.
    std::shared_ptr<common::DataSet> readMaps() const;
    // Every door with what its tile shows, and its door profiles.
    std::shared_ptr<common::DataSet> readDoorList() const;
    // Every map (the one asked for among them) and every door, controller and
    // camera with its map link, status, profiles, zones and cameras: one
    // query per type, whichever map is asked for.
    std::shared_ptr<common::DataSet> readEditor() const;

    // Maps and their door, controller and camera links, in one transaction.
    // The caller needs full access to the page and the write lock on all
    // maps. A new or changed name has 3 to 50 characters (blanks around it
    // not counted) and no other map has it; a new or changed picture names
    // a stored file; every link joins a map to a current door, controller
    // or camera, each on one map at most. A picture replaced, or a removed
    // map's, goes in the same transaction. APIException tells why.
    void save(const std::shared_ptr<common::DataSet>& changes);
    // The maps of the set, with their links and, in the same transaction,
    // their pictures. Refused while another session holds a write lock on maps.
    void remove(const std::shared_ptr<common::DataSet>& changes);

private:
    // The caller's operator name; throws unless it has full access.
    QString requireEditor() const;
    void requireMapsLockHeld(const QString& holderName) const;
    // The names the set's maps are given; the stored pictures they replace
    // go into replaced.
    QSet<QString> requireSoundMaps(const common::DataSet& changes, QList<QUuid>& replaced) const;
    void requireCurrentEnds(const common::DataSet& changes) const;
    void requireOneMapEach(const common::DataSet& changes) const;
    void requireUniqueNames(const QSet<QString>& names) const;
    // Inside the transaction, before anything is read.
    void lockForSave() const;
    // Before the commit: files that no map and no user names any more.
    void removeUnusedPictures(const QList<QUuid>& pictures) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StoredFileStore> _files;
    common::AuthorizationChecker::SessionLookup _sessions;
    common::CallerContext _caller;
};

} // namespace sarvik::backend
