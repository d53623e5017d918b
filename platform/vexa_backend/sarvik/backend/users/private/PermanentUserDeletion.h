#pragma once

#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;
class StoredFileStore;

// Users, or in guest mode visitors, marked as deleted (ended) and their
// deletion for good with their personal and movement data.
class PermanentUserDeletion
{
public:
    PermanentUserDeletion(std::shared_ptr<StoreEntityService> store, std::shared_ptr<StoredFileStore> files);

    bool anyMarked(bool guestMode) const;
    // The marked users with their department and access group links, and
    // for each of them whether uploads are still pending.
    QPair<std::shared_ptr<common::DataSet>, QMap<int, bool>> read(bool guestMode) const;
    // Removes the users with their photos, fingerprints, locations and
    // events. A user not marked as deleted fails with
    // APIException(InvalidData), one with pending uploads with
    // APIException(InvalidOperation); then nothing is removed.
    void remove(const QList<int>& userIds);

private:
    QList<int> marked(bool guestMode) const;
    QMap<int, bool> pendingUploads(const QList<int>& userIds) const;
    void removeEvents(const QList<int>& userIds) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<StoredFileStore> _files;
};

} // namespace sarvik::backend
