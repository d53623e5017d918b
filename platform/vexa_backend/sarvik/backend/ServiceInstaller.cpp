/*
 * Walks the compile-time list of core services, fetches each implementation from the runtime and
 * installs its methods one by one in the context, using the method's tag type as the slot key.
 */
#include "sarvik/backend/ServiceInstaller.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/CoreServices.h"
#include "sarvik/common/AllServices.h"
#include "sarvik/common/BackendContext.h"
#include "sarvik/common/MethodBinding.h"

namespace sarvik::backend {

void ServiceInstaller::install(common::BackendContext& context, const BackendRuntime& runtime)
{
    forEachCoreService(AllCoreServices(), [&context, &runtime](auto service) {
        using Interface = typename decltype(service)::Interface;
        using Fallback = typename decltype(service)::Fallback;
        // The test below compares the exact dynamic type, so a class derived from the fallback
        // still installs. The early return ends the work for this one service, not the walk over
        // the list.
        const auto core = runtime.get<Interface>();
        // A stand-in base implements nothing: its service keeps whatever the
        // program's side does without the backend.
        if (typeid(*core) == typeid(Fallback))
            return;
        common::forEachTag(typename common::ServiceTraits<Interface>::Tags(), [&context, &core](auto tag) {
            using Tag = decltype(tag);
            context.install(typeid(Tag), qorb::any(common::bindMethod<Tag>(core)));
        });
    });
}

} // namespace sarvik::backend
