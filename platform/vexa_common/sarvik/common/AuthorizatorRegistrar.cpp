/*
 * Matches service facades against a process-wide table of authorizator kinds and gives each facade
 * an authorizator for every kind it implements that has a factory. The authorizators of one
 * registrar are built around the same checker, which finds privileges through the cache if there
 * is one and through the entity service otherwise. Subjects added before registerAuthorizators()
 * wait as raw pointers; later ones are served at once. A factory set on the registrar takes
 * precedence over the default in the table.
 */
#include "sarvik/common/AuthorizatorRegistrar.h"

#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/CommonLogging.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/IEntityService.h"

#include "qorb/TypeName.h"

#include <QDebug>
#include <QList>

#include <map>
#include <mutex>
#include <vector>

namespace sarvik::common {

namespace {

// A template because the registrar's Kind is private and cannot be named at namespace scope;
// Private, being a member of the registrar, can name it and supplies it in table().
template <typename Kind>
struct KindTable
{
    std::mutex mutex;
    std::vector<Kind> kinds;
};

} // namespace

// The mutex guards subjects, overrides and registered. The checker is set in the constructor and
// not replaced afterwards, so it is read without the lock.
struct AuthorizatorRegistrar::Private
{
    std::shared_ptr<AuthorizationChecker> checker;
    std::mutex mutex;
    QList<IAuthorizationSubject*> subjects;
    std::map<std::type_index, ErasedFactory> overrides;
    bool registered = false;

    // Built on first use, so kinds can be registered while the library loads, whatever the order
    // in which static objects are initialised.
    static KindTable<Kind>& table()
    {
        static KindTable<Kind> instance;
        return instance;
    }
};

namespace {

AuthorizationChecker::PrivilegeLookup privilegeLookup(std::shared_ptr<IEntityService> entityService,
                                                      std::shared_ptr<EntityCacheService> cache)
{
    // The returned function owns the service it reads from, so that service lives at least as long
    // as the checker holding the function. With a cache, the entity service is not kept here.
    if (cache)
        return [cache](const QString& userName) { return cache->getPrivileges(userName); };
    return [entityService](const QString& userName) -> std::optional<PrivilegeSet> {
        if (!entityService)
            return std::nullopt;
        const auto found = AuthorizationHelper::readOperator(*entityService, userName);
        return found ? std::optional<PrivilegeSet>(found->privileges) : std::nullopt;
    };
}

} // namespace

AuthorizatorRegistrar::AuthorizatorRegistrar(std::shared_ptr<IEntityService> entityService)
    : AuthorizatorRegistrar(std::move(entityService), nullptr)
{
}

AuthorizatorRegistrar::AuthorizatorRegistrar(std::shared_ptr<IEntityService> entityService,
                                             std::shared_ptr<EntityCacheService> entityCacheService)
    : d(std::make_unique<Private>())
{
    d->checker = std::make_shared<AuthorizationChecker>(
        privilegeLookup(std::move(entityService), std::move(entityCacheService)));
}

AuthorizatorRegistrar::~AuthorizatorRegistrar() = default;

void AuthorizatorRegistrar::setSessionLookup(AuthorizationChecker::SessionLookup sessions)
{
    d->checker->setSessionLookup(std::move(sessions));
}

void AuthorizatorRegistrar::addSubject(IAuthorizationSubject* subject)
{
    if (!subject)
        return;
    {
        // Testing the flag and appending under one lock leaves no gap: a subject is either in the
        // list that registerAuthorizators() copies, or it sees the flag and is served directly.
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->registered) {
            d->subjects.append(subject);
            return;
        }
    }
    // Registration is over; a subject created later must not stay unchecked.
    assignAuthorizators(*subject);
}

void AuthorizatorRegistrar::registerAuthorizators()
{
    QList<IAuthorizationSubject*> subjects;
    {
        // The lock ends before the subjects are served, because assignAuthorizators() takes the
        // same non-recursive mutex to read the overrides and would deadlock.
        std::lock_guard<std::mutex> lock(d->mutex);
        subjects = d->subjects;
        d->registered = true;
    }
    for (auto* subject : qAsConst(subjects))
        assignAuthorizators(*subject);
    clearSubjects();
}

void AuthorizatorRegistrar::clearSubjects()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->subjects.clear();
}

void AuthorizatorRegistrar::addKind(Kind kind)
{
    auto& table = Private::table();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (auto& known : table.kinds) {
        // One entry per type: a repeated registration replaces the old entry in place and keeps
        // its position.
        if (known.type == kind.type) {
            known = std::move(kind);
            return;
        }
    }
    table.kinds.push_back(std::move(kind));
}

void AuthorizatorRegistrar::setFactory(std::type_index type, ErasedFactory factory)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->overrides.insert_or_assign(type, std::move(factory));
}

void AuthorizatorRegistrar::assignAuthorizators(IAuthorizationSubject& subject)
{
    std::vector<Kind> kinds;
    {
        auto& table = Private::table();
        std::lock_guard<std::mutex> lock(table.mutex);
        // Works on a copy, so that the process-wide lock is not held while matchers and factories
        // run. A kind added meanwhile is not seen by this pass.
        kinds = table.kinds;
    }
    bool matched = false;
    for (const auto& kind : kinds) {
        if (!kind.matches(subject))
            continue;
        // The loop goes on after a match, since one subject may implement several kinds.
        matched = true;
        ErasedFactory factory = kind.defaultFactory;
        {
            std::lock_guard<std::mutex> lock(d->mutex);
            // An override wins even when it is an empty function: the default is then not used,
            // the warning below is logged and the subject gets nothing for this kind.
            const auto found = d->overrides.find(kind.type);
            if (found != d->overrides.end())
                factory = found->second;
        }
        if (!factory) {
            qCWarning(lcVexaCommon).noquote()
                << "No authorizator for" << QString::fromStdString(qorb::typeName(kind.type));
            continue;
        }
        kind.assign(subject, factory(d->checker));
    }
    if (!matched) {
        qCWarning(lcVexaCommon).noquote() << "No authorizator kind is known for"
                                          << QString::fromStdString(qorb::typeName(std::type_index(typeid(subject))));
    }
}

} // namespace sarvik::common
