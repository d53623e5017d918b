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
// The table is made when a database without it is chosen.
class StoredFileStore
{
public:
    static const QString Table;

    explicit StoredFileStore(std::shared_ptr<StoreEntityService> store);
    ~StoredFileStore();
    StoredFileStore(const StoredFileStore&) = delete;
    StoredFileStore& operator=(const StoredFileStore&) = delete;

    // The new file's id.
    QUuid add(const QByteArray& content);
    // Empty when no file has the id.
    QByteArray read(const QUuid& id);
    // Nothing happens when no file has the id.
    void remove(const QUuid& id);

private:
    void install();

    std::shared_ptr<StoreEntityService> _store;
    qorb::common::DelegateConnection _installation;
};

} // namespace sarvik::backend
