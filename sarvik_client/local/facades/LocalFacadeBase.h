#pragma once

#include "sarvik/local/LocalServiceBase.h"

#include "qorb/Any.h"
#include "qorb/common/AsyncTask.h"

#include <memory>
#include <mutex>
#include <typeindex>
#include <vector>

namespace sarvik::common {
struct CallerContext;
struct MethodSlot;
} // namespace sarvik::common

namespace sarvik::db {
class Administrator;
}

namespace sarvik::local {

class InnerTaskSlot;

// How a task method consults the facade's authorizator.
enum class AuthorizationForm {
    // No authorizator yet: "Unable to authorize".
    Required,
    // No authorizator yet: the call goes through unchecked.
    IfRegistered,
    // As IfRegistered; once there is an authorizator, as Required.
    OperatorIfRegistered,
    // The call carries its own proof (a password, a reset token) or tells
    // nothing but that the backend answers (the health check).
    Skipped,
};

// The part of every in-process facade that does not depend on its
// interface: the caller context and operator of a call, the relays around
// the backend's task and the installation entry of the method slots.
class LocalFacadeBase : public LocalServiceBase
{
public:
    ~LocalFacadeBase() override;

    // Stores the backend's implementation of one method of this facade's
    // service. Throws qorb::bad_any_cast, leaving the method as it was,
    // unless the value holds exactly the method's function type.
    virtual void installMethod(const common::MethodSlot& slot, qorb::any implementation) = 0;
    // The tags of the methods whose implementation the backend installed.
    virtual std::vector<std::type_index> installedMethods() const = 0;

protected:
    LocalFacadeBase(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<common::IEntityService> entityService,
                    std::shared_ptr<common::EntityCacheService> entityCacheService, const char* serviceName);

    // Brackets the backend work of one task body on its worker, naming its
    // caller to the backend.
    class InvocationScope
    {
    public:
        InvocationScope();
        ~InvocationScope();
        InvocationScope(const InvocationScope&) = delete;
        InvocationScope& operator=(const InvocationScope&) = delete;
    };

    // The context the facade authorizes with: the logged-in operator with
    // its session token (authenticated only with one), valid for a day; in
    // an invocation, the one it began with. The authorizators accept it only
    // while the backend's session lives.
    static common::CallerContext makeCallerContext();
    std::shared_ptr<db::Administrator> administrator(const QString& userName) const;

    // "Authentication required" unless the context carries a session and
    // the store knows its operator; asked before any argument is prepared.
    static void requireOperator(const common::CallerContext& caller, const std::shared_ptr<db::Administrator>& admin);
    // After a check that answered false.
    [[noreturn]] static void refuseAccess(const common::CallerContext& caller);
    [[noreturn]] static void refuseUnauthorized();
    // The backend answered a call without a task.
    [[noreturn]] void refuseMissingTask(const char* method) const;

    // Relays cancellation, time-out (as a cancellation) and termination of
    // the caller's task to the backend's task, once the body has stored it,
    // and its give-up to the call's writes: one that wins ends the task as a
    // cancellation, nothing of it being stored any more.
    std::shared_ptr<qorb::common::AsyncTask> attachRelays(std::shared_ptr<qorb::common::AsyncTask> task,
                                                          const std::shared_ptr<InnerTaskSlot>& inner,
                                                          const char* method) const;
    // Passes each progress value on once; a first -1 is dropped.
    static qorb::common::AsyncTask::ProgressHandler progressRelay(std::weak_ptr<qorb::common::AsyncTask> outer);
    // The call's name in the log.
    QString describedCall(const char* method) const;

    // Guards the installed implementations: installation may still run while
    // early task bodies read them.
    std::mutex& slotMutex() const { return _slotMutex; }

private:
    mutable std::mutex _slotMutex;
};

} // namespace sarvik::local
