#pragma once

#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"

#include <QList>

#include <memory>
#include <mutex>
#include <utility>

// What a listener heard, in order, from whatever thread it came. It outlives
// the listener: a delivery begun before the subscription ended, or one that
// comes before the test's holder goes, finds what it adds to alive.
template <typename T>
class HeardValues
{
public:
    std::shared_ptr<sarvik::common::Callback<T>> listener(sarvik::common::CallbackHolder& holder)
    {
        return sarvik::common::Callback<T>::create(&holder, [heard = _heard](T value) {
            std::lock_guard<std::mutex> lock(heard->mutex);
            heard->values << value;
        });
    }
    QList<T> all() const
    {
        std::lock_guard<std::mutex> lock(_heard->mutex);
        return _heard->values;
    }
    QList<T> take()
    {
        std::lock_guard<std::mutex> lock(_heard->mutex);
        return std::exchange(_heard->values, {});
    }
    int count() const { return all().size(); }
    T first() const { return all().value(0); }

private:
    struct Values
    {
        std::mutex mutex;
        QList<T> values;
    };
    const std::shared_ptr<Values> _heard = std::make_shared<Values>();
};
