#pragma once

// One method of a facade whose answer a test holds back: while held, a call
// of it waits at a TaskGate on the facade's worker before the backend takes it, so that
// the test acts while, say, a page's reload runs, as an operator can on a
// slow link. Released, every waiting call goes on to the backend's own
// method, as in the program; the helper gives the facade that method back
// when it goes.
//
//     fixtures::HeldAnswer<common::AdvancedControlAPIService_GetDataForBagcheckPage> reload;
//     reload.hold();
//     ... the page saves and reloads ...
//     QTRY_VERIFY_WITH_TIMEOUT(reload.waiting() > 0, Patience);
//     ... the operator presses ...
//     reload.release();

#include "TaskGate.h"

#include "injection/InjectorHelper.h"
#include "local/facades/LocalFacadeBase.h"

#include "qorb/Any.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/common/MethodBinding.h"
#include "sarvik/common/MethodSlot.h"
#include "sarvik/common/ServiceTags.h"

#include <functional>
#include <memory>

namespace fixtures {

template <typename Tag>
class HeldAnswer
{
public:
    using Traits = sarvik::common::MethodTraits<Tag>;
    using Interface = typename Traits::Interface;

    HeldAnswer() : backend(backendService())
    {
        install(passingThrough(sarvik::common::bindMethod<Tag>(backend), gate));
    }
    ~HeldAnswer()
    {
        release();
        install(sarvik::common::bindMethod<Tag>(backend));
    }
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;

    // Calls from now on wait.
    void hold() { gate->close(); }
    // The waiting calls, and those to come, go on.
    void release() { gate->open(); }
    // Calls waiting now.
    int waiting() const { return gate->waiting(); }

private:
    static std::shared_ptr<Interface> backendService()
    {
        return sarvik::client::InjectorHelper::getInstance()->get<sarvik::backend::BackendRuntime>()->get<Interface>();
    }
    static void install(typename Traits::Slot implementation)
    {
        const auto facade = std::dynamic_pointer_cast<sarvik::local::LocalFacadeBase>(
            sarvik::client::InjectorHelper::getInstance()->get<Interface, sarvik::common::svctag::ServiceProxy>());
        facade->installMethod(sarvik::common::MethodSlot::of<Tag>(), qorb::any(std::move(implementation)));
    }
    template <typename R, typename... P>
    static std::function<R(P...)> passingThrough(std::function<R(P...)> real, std::shared_ptr<TaskGate> gate)
    {
        return [real = std::move(real), gate = std::move(gate)](P... arguments) -> R {
            gate->pass();
            return real(std::move(arguments)...);
        };
    }

    const std::shared_ptr<Interface> backend;
    const std::shared_ptr<TaskGate> gate = std::make_shared<TaskGate>(true);
};

} // namespace fixtures
