#pragma once

#include "sarvik/common/CallbackCommonBase.h"
#include "sarvik/common/CommonLogging.h"

#include <QDebug>

#include <functional>
#include <optional>
#include <utility>

namespace sarvik::common {

template <typename T>
struct CallbackFunction
{
    using Type = std::function<void(T)>;
};

template <>
struct CallbackFunction<void>
{
    using Type = std::function<void()>;
};

// Adds the function to the common base. The function is read and written
// only under the state lock.
template <typename T>
class CallbackBase : public CallbackCommonBase
{
public:
    using Function = typename CallbackFunction<T>::Type;

    void clearFunction() override
    {
        Function dropped;
        {
            const auto lock = this->lockState();
            dropped.swap(function);
        }
    }

protected:
    CallbackBase(Function fn, const QUuid& token, QObject* context)
        : CallbackCommonBase(token, context), function(std::move(fn))
    {
    }

    // A copy of the function for one delivery, or nothing when the delivery
    // is skipped (context destroyed, removed, no function).
    std::optional<Function> functionForDelivery() const
    {
        if (!this->checkContextAlive())
            return std::nullopt;
        auto lock = this->lockState();
        if (this->isRemovedLocked())
            return std::nullopt;
        if (!function) {
            lock.unlock();
            qCWarning(lcVexaCommon) << "Callback without function.";
            return std::nullopt;
        }
        return function;
    }

    Function function;
};

} // namespace sarvik::common
