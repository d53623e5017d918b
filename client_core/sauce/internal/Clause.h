#pragma once

#include "sauce/PartialBindingException.h"
#include "sauce/internal/ClauseState.h"

namespace sauce::internal {

// One link of a binding statement for the key type D. Until a target clause
// completes the statement, the binder holds D's partial-binding failure.
template <typename D>
class Clause
{
public:
    virtual ~Clause() = default;

    void setState(std::shared_ptr<ClauseState> state)
    {
        _state = std::move(state);
        _state->disarm();
        onComplete();
    }

protected:
    virtual void onComplete() { _state->arm(&throwPartialBindingExceptionFor<D>); }

    ClauseState& state() const { return *_state; }

    template <typename Next>
    Next next() const
    {
        Next clause;
        clause.setState(_state);
        return clause;
    }

private:
    std::shared_ptr<ClauseState> _state;
};

} // namespace sauce::internal
