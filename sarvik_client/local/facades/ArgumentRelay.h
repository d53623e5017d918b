#pragma once

#include "local/facades/ResultPreparation.h"

#include "sarvik/common/Callback.h"

#include <memory>
#include <type_traits>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::local {

// What the backend gets in place of a caller's argument once the call is
// authorized: the prepared value, linked back to the caller where the
// backend answers through it. Anything but a data set or a callback goes as
// prepared.
template <typename A>
A relayToBackend(const A&, A prepared, common::CallbackHolder*, const AdministratorPtr&)
{
    return prepared;
}

// When the backend persists its clone, the handlers the caller registered on
// its own data set run with the same ids, each on the thread that registered
// it (the data set dispatches there), never on a backend worker.
std::shared_ptr<common::DataSet> relayToBackend(const std::shared_ptr<common::DataSet>& caller,
                                                std::shared_ptr<common::DataSet> clone, common::CallbackHolder*,
                                                const AdministratorPtr&);

// The backend never gets a caller's callback: it gets a relay of the
// facade's, with the caller's token and no context object, that prepares
// each value for the operator and hands it to the caller's callback.
// Cleaning up either of the two cleans up the other.
template <typename T>
std::shared_ptr<common::Callback<T>> relayToBackend(const std::shared_ptr<common::Callback<T>>& caller,
                                                    std::shared_ptr<common::Callback<T>>,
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
