#pragma once

#include <QDateTime>
#include <QSqlDatabase>

#include <memory>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// Deletes for good the passage events (card reads at readers and plate
// reads) older than six months by the store's clock, in one transaction, so
// that a failure on the way deletes nothing. Other events stay, whatever
// their age. The recordings of the deleted events go with them.
class MovementEventDeletion
{
public:
    struct Counts
    {
        int cardReads = 0;
        int plateReads = 0;
    };

    explicit MovementEventDeletion(std::shared_ptr<StoreEntityService> store);

    // Throws AccessDeniedException(AccessDenied) unless the operator holds
    // permanent deletion at level 2.
    Counts remove(const std::shared_ptr<db::Administrator>& admin);
    // Events at or after it are kept.
    QDateTime cutOff() const;

private:
    // The recordings of events that are gone, with their snapshots' pictures.
    void removeOrphanRecordings(const QSqlDatabase& db, const QString& eventTable);

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
