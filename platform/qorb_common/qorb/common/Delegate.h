#pragma once

#include <QtGlobal>

#include "qorb/common/DelegateConnection.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace qorb::common {

// A thread-safe list of handlers. invoke() calls a snapshot of the handlers
// in registration order outside the lock, so a handler may add or remove
// handlers (its own included) without deadlocking. The returned connection
// stays valid after the delegate is gone.
template <typename... Args>
class Delegate
{
public:
    using Handler = std::function<void(Args...)>;

    Delegate() : _state(std::make_shared<State>()) {}
    Delegate(const Delegate&) = delete;
    Delegate& operator=(const Delegate&) = delete;

    DelegateConnection add(Handler handler)
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        const quint64 id = ++_state->nextId;
        _state->entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        _state->count.store(_state->entries.size(), std::memory_order_release);
        std::weak_ptr<State> weak = _state;
        return DelegateConnection([weak, id] {
            if (auto state = weak.lock())
                state->remove(id);
        });
    }

    void invoke(Args... args) const
    {
        // Nobody listening, the common case of hot paths: no lock taken.
        if (_state->count.load(std::memory_order_acquire) == 0)
            return;
        for (const auto& handler : snapshot())
            (*handler)(args...);
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        _state->entries.clear();
        _state->count.store(0, std::memory_order_release);
    }

    bool isEmpty() const { return _state->count.load(std::memory_order_acquire) == 0; }

    std::size_t size() const
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        return _state->entries.size();
    }

private:
    struct Entry
    {
        quint64 id;
        std::shared_ptr<Handler> handler;
    };

    struct State
    {
        mutable std::mutex mutex;
        quint64 nextId = 0;
        std::vector<Entry> entries;
        std::atomic<std::size_t> count{0}; // entries.size(), read without the lock

        void remove(quint64 id)
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (it->id == id) {
                    entries.erase(it);
                    count.store(entries.size(), std::memory_order_release);
                    return;
                }
            }
        }
    };

    std::vector<std::shared_ptr<Handler>> snapshot() const
    {
        std::lock_guard<std::mutex> lock(_state->mutex);
        std::vector<std::shared_ptr<Handler>> handlers;
        handlers.reserve(_state->entries.size());
        for (const auto& entry : _state->entries)
            handlers.push_back(entry.handler);
        return handlers;
    }

    std::shared_ptr<State> _state;
};

} // namespace qorb::common
