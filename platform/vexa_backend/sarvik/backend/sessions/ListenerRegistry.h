#pragma once

#include "sarvik/backend/sessions/ListenerCallback.h"
#include "sarvik/common/Callback.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <variant>

namespace sarvik::backend {

// The callbacks of one kind of listening, each under its token with what it
// listens for; a token listens once, again replaces. An entry ends when its
// callback is cleaned up, and the registry keeps no callback alive. Make it
// shared: the callbacks' clean-ups may outlive its owner.
template <typename T, typename Filter = std::monostate>
class ListenerRegistry : public std::enable_shared_from_this<ListenerRegistry<T, Filter>>
{
public:
    using CallbackPtr = std::shared_ptr<common::Callback<T>>;
    // Told the number of entries after each change, under the registry's lock.
    using CountObserver = std::function<void(int count)>;

    explicit ListenerRegistry(CountObserver observer = {}) : _observer(std::move(observer)) {}

    // Throws for a null callback, as require() does.
    void add(const CallbackPtr& callback, Filter filter = Filter())
    {
        ListenerCallback::require(callback);
        const QUuid token = callback->getToken();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _entries.insert(token, {callback, std::move(filter)});
            counted();
        }
        callback->addCleanup([weak = this->weak_from_this(), token, self = std::weak_ptr(callback)] {
            if (const auto registry = weak.lock())
                registry->removeEntryOf(token, self);
        });
    }

    // wanted(token, filter) picks the entries to drop.
    template <typename Predicate>
    void removeIf(Predicate wanted)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const int before = _entries.size();
        for (auto it = _entries.begin(); it != _entries.end();)
            it = wanted(it.key(), it->filter) ? _entries.erase(it) : std::next(it);
        if (_entries.size() != before)
            counted();
    }

    // The callbacks not yet cleaned up, each with what it listens for.
    QList<std::pair<CallbackPtr, Filter>> entries()
    {
        QList<std::pair<CallbackPtr, Filter>> out;
        std::lock_guard<std::mutex> lock(_mutex);
        const int before = _entries.size();
        for (auto it = _entries.begin(); it != _entries.end();) {
            auto callback = it->callback.lock();
            if (!callback || callback->isRemoved()) {
                it = _entries.erase(it);
                continue;
            }
            out.append({std::move(callback), it->filter});
            ++it;
        }
        if (_entries.size() != before)
            counted();
        return out;
    }

    // The callbacks not yet cleaned up whose filter passes wanted(filter).
    template <typename Predicate>
    QList<CallbackPtr> select(Predicate wanted)
    {
        QList<CallbackPtr> out;
        for (auto& entry : entries()) {
            if (wanted(entry.second))
                out << std::move(entry.first);
        }
        return out;
    }

    QList<CallbackPtr> all()
    {
        return select([](const Filter&) { return true; });
    }

private:
    struct Entry
    {
        std::weak_ptr<common::Callback<T>> callback;
        Filter filter;
    };

    // Only the callback's own entry: another one may have taken its token since.
    void removeEntryOf(const QUuid& token, const std::weak_ptr<common::Callback<T>>& callback)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        const auto found = _entries.find(token);
        if (found == _entries.end() || found->callback.owner_before(callback) || callback.owner_before(found->callback))
            return;
        _entries.erase(found);
        counted();
    }

    void counted()
    {
        if (_observer)
            _observer(_entries.size());
    }

    const CountObserver _observer;
    std::mutex _mutex;
    QHash<QUuid, Entry> _entries;
};

} // namespace sarvik::backend
