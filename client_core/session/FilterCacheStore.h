#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/FilterEntityChanges.h"

#include <QList>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::client {

class EntityManager;

namespace core {

// The filter cache's data, shared with the tasks that read and change it so
// that a task which outlives the service still finds it whole.
//
// Two entity managers hold the same content as separate objects. Reads copy
// from the current one; changes go to the next one and into a log. Once no
// read runs, a shift swaps the two and replays the log onto the former
// current one. A change so costs two applications instead of a copy of the
// whole store, and the manager a read uses is neither changed by a change
// nor released while the read runs (a full load still replaces its content).
//
// Lock order: readers, current, next, queue, load state.
class PORVANE_CLIENT_CORE_EXPORT FilterCacheStore
{
public:
    using Changes = QList<sarvik::common::FilterEntityChanges>;

    FilterCacheStore();
    ~FilterCacheStore();
    FilterCacheStore(const FilterCacheStore&) = delete;
    FilterCacheStore& operator=(const FilterCacheStore&) = delete;

    // Load state. startLoading answers false while another load runs.
    bool startLoading();
    // Ends a full load (loaded: its data was applied) and wakes the reads
    // waiting for the first one.
    void finishLoading(bool loaded);
    bool isInitialized() const;
    // Returns once a full load has been applied; throws "Uninitialized
    // FilterCacheClientService called" when none has and none is running,
    // also after waiting for a first load that failed.
    void waitForInitialization() const;

    // Replaces the content of both managers (a null data set is empty) with
    // the changes queued since the load started applied on top, and drops the
    // log. Running reads keep the objects they already hold.
    void load(const std::shared_ptr<sarvik::common::DataSet>& dataSet);

    // Queues a change; changes are applied in the order they were queued.
    void enqueue(sarvik::common::FilterEntityChanges change);
    // Applies every queued change, then shifts, and returns them. A change
    // that fails is applied as far as it goes; failure then holds the first
    // exception.
    Changes applyQueued(std::exception_ptr& failure);

    // Makes the changes applied so far current, or leaves that to the end of
    // the last running read.
    void shift();

    // A read keeps the current manager from being swapped until it ends.
    void beginRead();
    void endRead();

    // Runs f with the current (next) manager under its lock.
    template <typename F>
    auto withCurrent(F&& f)
    {
        std::lock_guard<std::mutex> lock(currentLock);
        return f(*currentManager);
    }
    template <typename F>
    auto withNext(F&& f)
    {
        std::lock_guard<std::mutex> lock(nextLock);
        return f(*nextManager);
    }

private:
    void replayLog();
    bool isLoadRunning() const;

    mutable std::mutex initLock;
    mutable std::condition_variable initCondition;
    bool initialized = false;
    bool loading = false;

    std::mutex readersLock;
    int runningReads = 0;
    bool shiftPending = false;

    std::mutex currentLock;
    std::shared_ptr<EntityManager> currentManager;
    std::mutex nextLock;
    std::shared_ptr<EntityManager> nextManager;
    // Applied to the next manager, not yet to the other one (guarded by nextLock).
    Changes log;

    std::mutex queueLock;
    Changes queued;
    // Every change that came while a full load runs, for the load to apply
    // on top of its data.
    Changes sinceLoadStart;
};

} // namespace core
} // namespace sarvik::client
