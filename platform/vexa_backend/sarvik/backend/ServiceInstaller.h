#pragma once

namespace sarvik::common {
class BackendContext;
}

namespace sarvik::backend {

class BackendRuntime;

// Puts every method of every core service into its slot: each method is
// wrapped into its slot's exact function type from the generated method
// tags, so no method needs a line of its own. Services the backend does not
// implement yet are left out. A slot that refuses its implementation is
// logged by the context and the others still install.
class ServiceInstaller
{
public:
    static void install(common::BackendContext& context, const BackendRuntime& runtime);
};

} // namespace sarvik::backend
