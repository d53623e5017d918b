#pragma once

namespace sarvik::common::svctag {

// Tag of the in-process service facades: Named<I, ServiceProxy> is the facade
// of I, Named<I, Unnamed> the backend service behind it.
struct ServiceProxy
{
};

// Bound by the backend; requesting it once makes sure the backend exists.
struct MainInjector
{
};

} // namespace sarvik::common::svctag
