/*
 * Keeps callbacks and their filter data in one table behind a mutex and decides which of them a
 * batch of changes concerns. Registration ties an entry to the clean-up of its callback, and calls
 * run on a snapshot, so a callback may register or remove listeners while it runs without blocking
 * on the table. A change is matched by entity and relation type alone, so a listener can also be
 * called for a record that its user condition would leave out.
 */
#include "session/FilterCacheListeners.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Relation.h"

#include <algorithm>

namespace sarvik::client::core {

namespace {

using common::FilterEntityChanges;
using common::RelationChange;

bool touchesRelations(const FilterLoadData& loadData, const FilterEntityChanges& change, RelationChange kind)
{
    for (const auto& record : change.relationChanges_.value(kind)) {
        // A record without a relation has no type to compare and is passed over.
        if (record.relation && loadData.relationTypes.contains(record.relation->getType()))
            return true;
    }
    return false;
}

bool touches(const FilterLoadData& loadData, const FilterEntityChanges& change)
{
    if (change.dataset_) {
        const auto& entities = change.dataset_->getEntities();
        for (auto it = entities.keyBegin(); it != entities.keyEnd(); ++it) {
            if (loadData.entityTypes.contains(*it))
                return true;
        }
    }
    for (auto it = change.deletedEntities_.keyBegin(); it != change.deletedEntities_.keyEnd(); ++it) {
        if (loadData.entityTypes.contains(*it))
            return true;
    }
    return touchesRelations(loadData, change, RelationChange::Linked)
        || touchesRelations(loadData, change, RelationChange::Unlinked);
}

} // namespace

FilterCacheListeners::FilterCacheListeners() = default;

FilterCacheListeners::~FilterCacheListeners() = default;

void FilterCacheListeners::listen(const std::shared_ptr<FilterCacheListeners>& listeners, const CallbackPtr& callback,
                                  const FilterLoadData& loadData)
{
    if (!callback)
        throw common::APIException(common::APIException::InvalidData, QStringLiteral("Callback is not specified."));
    // The clean-up keeps neither the table nor the callback alive.
    const std::weak_ptr<FilterCacheListeners> weak = listeners;
    const common::Callback<void>* key = callback.get();
    // Registered ahead of the entry, with a raw key that is compared but never dereferenced.
    callback->addCleanup([weak, key] {
        if (const auto alive = weak.lock())
            alive->remove(key);
    });
    listeners->add(callback, loadData);
    // A clean-up that ran before the add found nothing to remove; without this check its entry
    // would stay in the table.
    if (callback->isRemoved())
        listeners->remove(key);
}

void FilterCacheListeners::add(const CallbackPtr& callback, const FilterLoadData& loadData)
{
    std::lock_guard<std::mutex> guard(lock);
    table.append({callback, loadData});
}

void FilterCacheListeners::remove(const common::Callback<void>* callback)
{
    std::lock_guard<std::mutex> guard(lock);
    table.erase(std::remove_if(table.begin(), table.end(),
                               [callback](const Entry& entry) { return entry.callback.get() == callback; }),
                table.end());
}

QVector<FilterCacheListeners::Entry> FilterCacheListeners::entries() const
{
    std::lock_guard<std::mutex> guard(lock);
    return table;
}

void FilterCacheListeners::callAll() const
{
    for (const auto& entry : entries())
        entry.callback->call();
}

void FilterCacheListeners::notify(const QList<FilterEntityChanges>& changes) const
{
    if (changes.isEmpty())
        return;
    // One snapshot serves the whole batch: if two of three changes touch an entry, it is called
    // twice. The copied pointers keep a callback alive even if it is removed meanwhile.
    const auto copy = entries();
    for (const auto& change : changes) {
        for (const auto& entry : copy) {
            if (touches(entry.loadData, change))
                entry.callback->call();
        }
    }
}

} // namespace sarvik::client::core
