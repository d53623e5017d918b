#pragma once

#include "sarvik/db/ComplexTypeObserver.h"

#include <memory>
#include <stdexcept>

namespace sarvik::db {

// Access to a complex value inside its owner. Edits through the holder mark
// the owning field dirty; once the owner replaced the value or went away the
// holder refuses access.
template <typename T>
class ComplexTypeObserverHolder
{
public:
    ComplexTypeObserverHolder() = default;
    ComplexTypeObserverHolder(std::weak_ptr<ComplexTypeObserver> observer, std::shared_ptr<T> value, bool hasOwner)
        : _observer(std::move(observer)), _value(std::move(value)), _hasOwner(hasOwner)
    {
    }

    bool isActive() const
    {
        const auto observer = _observer.lock();
        return !_hasOwner || (observer && observer->isActive());
    }
    bool isNull() const { return !_value; }
    explicit operator bool() const { return isActive() && _value; }

    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    // The value itself, or null when the field holds none.
    std::shared_ptr<T> get() const
    {
        checkActive();
        return _value;
    }

private:
    void checkActive() const
    {
        if (!isActive())
            throw std::runtime_error("ComplexTypeObserver is no longer active.");
    }
    T& checked() const
    {
        checkActive();
        if (!_value)
            throw std::runtime_error("ComplexTypeObserver is null.");
        return *_value;
    }

    std::weak_ptr<ComplexTypeObserver> _observer;
    std::shared_ptr<T> _value;
    bool _hasOwner = false;
};

} // namespace sarvik::db
