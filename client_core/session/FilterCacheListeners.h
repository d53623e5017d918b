#pragma once

#include "porvane_client_core_export.h"
#include "session/FilterLoadData.h"

#include "sarvik/common/dto/FilterEntityChanges.h"

#include <QList>
#include <QVector>

#include <memory>
#include <mutex>

namespace sarvik::common {
template <typename T>
class Callback;
}

namespace sarvik::client::core {

// The filter cache's listeners: callbacks with the filter data they loaded.
// A callback registered twice has two entries. Callbacks are always called
// on a copy of the table, with no lock held.
class PORVANE_CLIENT_CORE_EXPORT FilterCacheListeners
{
public:
    using CallbackPtr = std::shared_ptr<sarvik::common::Callback<void>>;

    FilterCacheListeners();
    ~FilterCacheListeners();
    FilterCacheListeners(const FilterCacheListeners&) = delete;
    FilterCacheListeners& operator=(const FilterCacheListeners&) = delete;

    // Adds an entry that lasts until the callback is cleaned up; throws
    // APIException(InvalidData) for a null callback.
    static void listen(const std::shared_ptr<FilterCacheListeners>& listeners, const CallbackPtr& callback,
                       const FilterLoadData& loadData);

    // Calls every entry (the cache was reloaded).
    void callAll() const;
    // Calls, once per change, every entry whose filter the change touches.
    void notify(const QList<sarvik::common::FilterEntityChanges>& changes) const;

private:
    void add(const CallbackPtr& callback, const FilterLoadData& loadData);
    void remove(const sarvik::common::Callback<void>* callback);
    struct Entry
    {
        CallbackPtr callback;
        FilterLoadData loadData;
    };
    QVector<Entry> entries() const;

    mutable std::mutex lock;
    // In registration order.
    QVector<Entry> table;
};

} // namespace sarvik::client::core
