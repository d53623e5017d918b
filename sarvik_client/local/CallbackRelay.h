#pragma once

#include "local/ResultPreparation.h"

#include "sarvik/common/Callback.h"

#include <memory>
#include <type_traits>

namespace sarvik::local {

// Any argument but a callback goes to the backend as it is.
template <typename A>
A relayCallback(A argument, common::CallbackHolder*, const AdministratorPtr&)
{
    return argument;
}

// The backend never gets a caller's callback: it gets a relay of the
// facade's, with the caller's token and no context object, that prepares
// each value for the operator and hands it to the caller's callback.
// Cleaning up either of the two cleans up the other.
template <typename T>
std::shared_ptr<common::Callback<T>> relayCallback(std::shared_ptr<common::Callback<T>> caller,
                                                   common::CallbackHolder* holder, const AdministratorPtr& admin)
{
    if (!caller)
        return caller;
    typename common::Callback<T>::Function deliver;
    if constexpr (std::is_void_v<T>) {
        deliver = [caller] { caller->call(false); };
    } else {
        deliver = [caller, admin](T value) {
            T prepared = prepareResultForAPI(std::move(value), admin);
            ensureClonedEntities(prepared);
            caller->call(prepared, false);
        };
    }
    auto relay = common::Callback<T>::create(holder, std::move(deliver), nullptr, caller->getToken());
    relay->cleanupWithOther(caller);
    return relay;
}

} // namespace sarvik::local
