#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace sarvik::common {

class EntityCacheService;
class IEntityService;

// Hands every service facade its authorizator. The kinds of authorizators
// (one interface per service) are registered once per process, each with its
// default authorizator; the backend may replace single kinds per registrar.
class VEXA_COMMON_EXPORT AuthorizatorRegistrar
{
public:
    template <typename A>
    using Factory = std::function<std::shared_ptr<A>(const std::shared_ptr<const AuthorizationChecker>& checker)>;

    // Without a cache every check reads the operator from the entity service.
    explicit AuthorizatorRegistrar(std::shared_ptr<IEntityService> entityService);
    AuthorizatorRegistrar(std::shared_ptr<IEntityService> entityService,
                          std::shared_ptr<EntityCacheService> entityCacheService);
    virtual ~AuthorizatorRegistrar();
    AuthorizatorRegistrar(const AuthorizatorRegistrar&) = delete;
    AuthorizatorRegistrar& operator=(const AuthorizatorRegistrar&) = delete;

    // Makes the kind A known with its default authorizator. Generated code
    // calls it once per service while the library loads; a later call for
    // the same kind replaces the default.
    template <typename A>
    static void registerKind(Factory<A> defaultFactory)
    {
        addKind(Kind{std::type_index(typeid(A)),
                     [](IAuthorizationSubject& subject) {
                         return dynamic_cast<ITypedAuthorizationSubject<A>*>(&subject) != nullptr;
                     },
                     [](IAuthorizationSubject& subject, const std::shared_ptr<void>& authorizator) {
                         dynamic_cast<ITypedAuthorizationSubject<A>&>(subject).setAuthorizator(
                             std::static_pointer_cast<A>(authorizator));
                     },
                     erase(std::move(defaultFactory))});
    }

    // The backend's own authorizator for kind A in place of the default.
    template <typename A>
    void setAuthorizatorFactory(Factory<A> factory)
    {
        setFactory(std::type_index(typeid(A)), erase(std::move(factory)));
    }

    // Where every check of this registrar's authorizators, also of those
    // handed out already, looks up the caller's session. Without it the
    // context's own flags count.
    void setSessionLookup(AuthorizationChecker::SessionLookup sessions);

    // The subject must stay alive until it has been given its authorizator.
    // Once the authorizators have been registered, a new subject gets its
    // authorizator at once.
    void addSubject(IAuthorizationSubject* subject);
    // Gives every held subject the authorizator of each kind it is, then
    // forgets the subjects.
    void registerAuthorizators();
    void clearSubjects();

private:
    using ErasedFactory = std::function<std::shared_ptr<void>(const std::shared_ptr<const AuthorizationChecker>&)>;

    struct Kind
    {
        std::type_index type;
        std::function<bool(IAuthorizationSubject&)> matches;
        std::function<void(IAuthorizationSubject&, const std::shared_ptr<void>&)> assign;
        ErasedFactory defaultFactory;
    };

    template <typename A>
    static ErasedFactory erase(Factory<A> factory)
    {
        if (!factory)
            return {};
        return [factory = std::move(factory)](const std::shared_ptr<const AuthorizationChecker>& checker) {
            return std::static_pointer_cast<void>(factory(checker));
        };
    }

    static void addKind(Kind kind);
    void setFactory(std::type_index type, ErasedFactory factory);
    void assignAuthorizators(IAuthorizationSubject& subject);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace sarvik::common
