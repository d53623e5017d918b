#pragma once

#include "qorb/common/DelegateConnection.h"

#include <QStringList>

#include <atomic>
#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// Removes the stored files that no user photo, map picture or recording
// names, whatever the record's validity: the picture of a map save that
// stopped between storing the picture and saving the map, and the files an
// older version left behind. A file stays for GraceSeconds after it was
// stored, since a map save, on any workstation, stores its picture before
// the map names it. Sweeps when a database is chosen and then, once a file
// kept for its age may have come due, when the maps are read. Each file
// removed is logged; a failed sweep too, and it never fails its caller.
class StoredFileSweep
{
public:
    static constexpr int GraceSeconds = 3600;

    explicit StoredFileSweep(std::shared_ptr<StoreEntityService> store);
    ~StoredFileSweep();
    StoredFileSweep(const StoredFileSweep&) = delete;
    StoredFileSweep& operator=(const StoredFileSweep&) = delete;

    // Sweeps when a file may have come due since the last sweep. Any thread.
    void runIfDue();
    void run();

private:
    // The ids removed; sets when the next file comes due.
    QStringList sweep();

    std::shared_ptr<StoreEntityService> _store;
    // Milliseconds since the epoch by the store's clock.
    std::atomic<qint64> _dueAt;
    qorb::common::DelegateConnection _chosen;
};

} // namespace sarvik::backend
