#pragma once

#include "sarvik/backend/upload/PendingItem.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/PendingChangeDataChangeType.h"
#include "sarvik/db/PendingChangeDataChangedParameter.h"
#include "sarvik/db/PendingChangeDataRelatedEntityType.h"
#include "sarvik/db/RelationType.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace sarvik::db {
class ACU;
class PendingChangeData;
} // namespace sarvik::db

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// What waits to be uploaded to each controller: what the store now asks of
// it (users and cards with rights at its readers or zones, time profiles,
// its doors' profiles, its settings) against what it last received, kept
// per controller and item in the uploaded-configuration table. The
// PendingChangeData rows hold the last diff, so that the upload button
// and other workstations read it without diffing again.
class PendingChangeStore
{
public:
    using Change = QPair<db::PendingChangeDataChangeType, db::PendingChangeDataChangedParameter>;
    using KeyMap = QMap<QString, QList<Change>>;
    using ControllerChanges = QMap<db::EntityType, KeyMap>;
    using PendingMap = QMap<std::shared_ptr<db::ACU>, ControllerChanges>;
    using CacheMap =
        QMap<QString,
             QMap<db::PendingChangeDataRelatedEntityType, QMap<int, QSet<std::shared_ptr<db::PendingChangeData>>>>>;
    using Item = PendingItem;
    // What an upload takes at its start: per controller, the changes that
    // wait and the state each waiting item is asked in then (none for an
    // item the controller is to drop), so that an item changed during the
    // upload stays pending after it.
    struct TakenChange
    {
        Item item;
        db::PendingChangeDataChangeType type{};
        db::PendingChangeDataChangedParameter parameter{};
    };
    struct ItemState
    {
        QString key;
        QString encoded;
    };
    using States = QHash<int, QHash<Item, std::optional<ItemState>>>;
    struct Taken
    {
        QHash<int, QList<TakenChange>> changes;
        States states;
    };
    // The controllers being uploaded: they get no key.
    using Uploading = std::function<QSet<int>()>;

    explicit PendingChangeStore(std::shared_ptr<StoreEntityService> store, Uploading uploading = {});

    // The diff of every current controller not being uploaded (an empty
    // map when nothing waits); the cache rows are brought in line.
    PendingMap pendingChanges();
    // The cache rows by controller serial, item type and item id, after a
    // refresh.
    CacheMap cache();
    // Drops the cache rows and builds them again.
    void resetCache();
    // Per controller, the items that wait for it. Unknown or deleted
    // controllers are refused with InvalidData.
    QHash<int, QList<Item>> pendingItems(const QList<int>& acuIds);
    // The same with the changes and states, for an upload to carry.
    Taken take(const QList<int>& acuIds);
    // The controllers hold what was taken; the rest of the items wait.
    void markReceived(const States& taken);
    // The controller holds nothing any more (it was reset).
    void forget(int acuId);
    // The items of the kind that wait for some current controller, diffed
    // now: one a controller holds and the store no longer asks counts.
    QSet<int> waitingItems(db::PendingChangeDataRelatedEntityType kind);
    // What succeeded becomes uploaded: each controller now holds its items
    // as the store asks them (or no longer holds the removed ones).
    // Unknown or deleted controllers are refused with InvalidData, before
    // anything is marked.
    void markReceived(const QHash<int, QList<Item>>& received);
    // The current controllers with their statuses.
    std::shared_ptr<common::DataSet> controllers() const;
    // Whether the cache holds any waiting change; a stale cache is
    // refreshed first, a refresh that runs is waited for.
    bool hasPendingChanges();
    // A commit may have changed what waits: the next read diffs again.
    // Listeners are told when the cache turns stale.
    void markStale();
    // Told after the cache may have changed; called from any thread.
    void setNotifier(std::function<void()> notify);
    void notifyChanged();

    // The entity types whose commits may change what waits.
    static const QList<db::EntityType>& watchedEntities();
    // The relation types whose commits may change what waits.
    static const QList<db::RelationType>& watchedRelations();

private:
    struct Diff;
    Diff compute(const QSet<int>& acuIds);
    Diff refresh(); // with _mutex held
    void writeCache(const Diff& diff, bool all);
    void store(const States& received); // with _mutex held
    Diff knownControllers(const QList<int>& acuIds);

    std::shared_ptr<StoreEntityService> _store;
    Uploading _uploading;
    std::mutex _mutex; // one refresh at a time in this process
    std::atomic<bool> _stale{true}; // commits of other processes are not seen
    std::mutex _notifierMutex;
    std::function<void()> _notify;
};

} // namespace sarvik::backend
