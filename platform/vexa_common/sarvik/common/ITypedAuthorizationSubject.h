#pragma once

#include "sarvik/common/IAuthorizationSubject.h"

#include <atomic>
#include <memory>

namespace sarvik::common {

// A subject whose calls are checked by an authorizator of interface A. The
// authorizator is stored atomically: task bodies read it on workers while
// the registrar may still be setting it.
template <typename A>
class ITypedAuthorizationSubject : public IAuthorizationSubject
{
public:
    virtual std::shared_ptr<A> getAuthorizator() { return std::atomic_load(&_authorizator); }
    virtual void setAuthorizator(std::shared_ptr<A> authorizator)
    {
        std::atomic_store(&_authorizator, std::move(authorizator));
    }

private:
    std::shared_ptr<A> _authorizator;
};

} // namespace sarvik::common
