#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/MethodSlot.h"

#include "qorb/Any.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

class EntitySamples;

namespace qorb::common {
class AsyncTaskService;
class IService;
} // namespace qorb::common

namespace sauce {
class Injector;
}

// How an implementation that a test installs answers a call.
struct Answer
{
    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    // Runs at every call with the call's arguments, held together.
    std::function<void(std::shared_ptr<void> arguments)> onCall;
    // Makes the result, entities included; without it the result is made by
    // default.
    EntitySamples* result = nullptr;
    // Answers without a task.
    bool withoutTask = false;
};

// One installable method of a service the backend serves, with what the
// facade tests do with it. The entries are written out here, once for every
// method, so that the tests walk them as data and name no method's types.
struct MethodCall
{
    sarvik::common::MethodSlot slot;
    // The facade refuses the call.
    bool refused;
    // The method's task carries a value.
    bool returnsValue;
    // Calls the method on a service of its interface, every argument made by
    // the samples.
    sarvik::local::TaskPtr (*call)(qorb::common::IService& service, EntitySamples& arguments);
    // Whether a call's task holds a result; never for a method without one.
    bool (*hasResult)(const qorb::common::AsyncTask& task);
    // An implementation of the method, to install in its slot.
    qorb::any (*implementation)(const Answer& answer);
    // The service-proxy face of the method's interface.
    std::shared_ptr<qorb::common::IService> (*proxy)(sauce::Injector& injector);

    // "<service>::<method>".
    QString name() const;
    // Installs the implementation in the facade that serves the method's
    // interface in the injector.
    void install(sauce::Injector& injector, const Answer& answer) const;
};

// Every installable method of the services the backend serves, in the order
// of allMethodSlots().
const std::vector<MethodCall>& methodCalls();
// Nothing for a tag that is not there.
const MethodCall* findMethodCall(std::type_index tag);
