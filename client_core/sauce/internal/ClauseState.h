#pragma once

#include "porvane_client_core_export.h"

#include <memory>
#include <string>
#include <vector>

namespace sauce {
class Binder;
}

namespace sauce::internal {

class Bindings;
class OpaqueBinding;

// Shared by the clauses of one binding statement. Files the statement's
// binding when the last clause lets go of it, that is when the statement
// ends; an unfinished statement files nothing.
class PORVANE_CLIENT_CORE_EXPORT ClauseState
{
public:
    using PendingThrow = void (*)();

    // Raises the failure that an unfinished previous statement left pending.
    explicit ClauseState(Binder& binder);
    virtual ~ClauseState();
    ClauseState(const ClauseState&) = delete;
    ClauseState& operator=(const ClauseState&) = delete;

    void bind(std::shared_ptr<OpaqueBinding> binding);
    void bindProvider(std::shared_ptr<OpaqueBinding> providerBinding);
    // Name of the binding, and the names its constructor parameters are
    // requested under; "unnamed" unless set.
    void setName(std::string name);
    void setDependencyNames(std::vector<std::string> names);
    // The statement is unfinished until its target clause disarms it.
    void arm(PendingThrow pendingThrow);
    void disarm();

private:
    Bindings* _bindings;
    Binder* _binder;
    std::shared_ptr<OpaqueBinding> _binding;
    std::shared_ptr<OpaqueBinding> _providerBinding;
    std::string _name;
    std::vector<std::string> _dependencyNames;
};

} // namespace sauce::internal
