#pragma once

#include "qorb/common/DelegateConnection.h"

#include <QByteArray>
#include <QUuid>

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// Stored files (user photos, map pictures) in the table vexa_stored_files,
// each under an id of its own with its bytes as BLOB/BYTEA. Nothing is
// cached: processes that share a database see each other's files at once.
// The table is made when a database without it is chosen. A file holds at
// most MaxSize bytes, well above any photo or map picture. The table
// TimeTable keeps when each file was stored (stored_at, milliseconds since
// the epoch by the store's clock): a file that nothing names goes with a
// StoredFileSweep once it is older than StoredFileSweep::GraceSeconds.
class StoredFileStore
{
public:
    static const QString Table;
    static const QString TimeTable;
    static constexpr int MaxSize = 32 * 1024 * 1024;

    explicit StoredFileStore(std::shared_ptr<StoreEntityService> store);
    ~StoredFileStore();
    StoredFileStore(const StoredFileStore&) = delete;
    StoredFileStore& operator=(const StoredFileStore&) = delete;

    // The new file's id. A file above MaxSize is refused with
    // APIException(InvalidData) before anything is written.
    QUuid add(const QByteArray& content);
    // Empty when no file has the id, or when it holds more than maxSize
    // bytes (-1: any size), which the database tells without sending them.
    QByteArray read(const QUuid& id, int maxSize = -1);
    // Whether a file has the id, without reading its bytes.
    bool contains(const QUuid& id);
    // Nothing happens when no file has the id.
    void remove(const QUuid& id);

private:
    void install();

    std::shared_ptr<StoreEntityService> _store;
    qorb::common::DelegateConnection _installation;
};

} // namespace sarvik::backend
