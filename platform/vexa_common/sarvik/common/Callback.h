#pragma once

#include "sarvik/common/CallbackBase.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/CommonLogging.h"
#include "sarvik/common/TypedCallbackCleaner.h"

#include <QDebug>

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace sarvik::common {

template <typename T>
struct CallbackValue
{
    using Type = T;
};

// A callback that belongs to a holder. With a context object the function
// runs on that object's thread and call() waits until it has run (or can no
// longer run); without one it runs on the calling thread.
template <typename T>
class Callback : public CallbackBase<T>
{
public:
    using Function = typename CallbackBase<T>::Function;

    // The only way to make a callback; the holder keeps it until it is
    // cleaned up or the holder goes away. Without a token a new one is made.
    static std::shared_ptr<Callback<T>> create(CallbackHolder* holder, Function function, QObject* context = nullptr,
                                               std::optional<QUuid> token = std::nullopt);

    ~Callback() override
    {
        this->clean([this] { this->clearFunction(); });
    }

    // Delivers one value; the function receives its own copy.
    template <typename U = T, std::enable_if_t<!std::is_void_v<U>, int> = 0>
    void call(const typename CallbackValue<U>::Type& value, bool cleanup = false)
    {
        auto fn = this->functionForDelivery();
        if (!fn)
            return;
        this->deliver([fn = std::move(*fn), value]() mutable { fn(std::move(value)); }, cleanup);
    }

    template <typename U = T, std::enable_if_t<std::is_void_v<U>, int> = 0>
    void call(bool cleanup = false)
    {
        auto fn = this->functionForDelivery();
        if (!fn)
            return;
        this->deliver(std::move(*fn), cleanup);
    }

protected:
    Callback(Function function, const QUuid& token, QObject* context)
        : CallbackBase<T>(std::move(function), token, context)
    {
        qCDebug(lcVexaCommon).nospace() << "Callback created: "
                                        << static_cast<quint64>(reinterpret_cast<quintptr>(this))
                                        << " - token: " << token;
    }
};

template <typename T>
std::shared_ptr<Callback<T>> Callback<T>::create(CallbackHolder* holder, Function function, QObject* context,
                                                 std::optional<QUuid> token)
{
    if (!holder)
        throw std::runtime_error("Callbacks must belong to a valid holder instance.");
    std::shared_ptr<Callback<T>> callback(
        new Callback<T>(std::move(function), token ? *token : QUuid::createUuid(), context));
    holder->registerCallback(std::make_shared<TypedCallbackCleaner<T>>(std::static_pointer_cast<ICallback>(callback)));
    return callback;
}

} // namespace sarvik::common
