#pragma once

// One method of a facade answered by the test's own implementation, given
// the backend's method to pass on to: the facade runs it on its worker as it
// runs the backend's, so what it throws reaches the caller as a refusal of
// the backend would. The facade gets the backend's method back when the
// helper goes.
//
//     fixtures::ReplacedAnswer<common::AuthenticationService_Login> refused([](auto) {
//         return [](QString, QString, std::optional<QString>, std::optional<QString>)
//                    -> std::shared_ptr<qorb::common::AsyncFunction<common::LoginResponse>> { throw ...; };
//     });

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
class ReplacedAnswer
{
public:
    using Traits = sarvik::common::MethodTraits<Tag>;
    using Interface = typename Traits::Interface;
    using Slot = typename Traits::Slot;

    explicit ReplacedAnswer(const std::function<Slot(Slot backendsOwn)>& replacement) : backend(backendService())
    {
        install(replacement(sarvik::common::bindMethod<Tag>(backend)));
    }
    ~ReplacedAnswer() { install(sarvik::common::bindMethod<Tag>(backend)); }
    ReplacedAnswer(const ReplacedAnswer&) = delete;
    ReplacedAnswer& operator=(const ReplacedAnswer&) = delete;

private:
    static std::shared_ptr<Interface> backendService()
    {
        return sarvik::client::InjectorHelper::getInstance()->get<sarvik::backend::BackendRuntime>()->get<Interface>();
    }
    static void install(Slot implementation)
    {
        const auto facade = std::dynamic_pointer_cast<sarvik::local::LocalFacadeBase>(
            sarvik::client::InjectorHelper::getInstance()->get<Interface, sarvik::common::svctag::ServiceProxy>());
        facade->installMethod(sarvik::common::MethodSlot::of<Tag>(), qorb::any(std::move(implementation)));
    }

    const std::shared_ptr<Interface> backend;
};

} // namespace fixtures
