#pragma once

// One method of a facade whose answer a test holds back: while held, a call
// of it waits at a TaskGate on the facade's worker before the backend takes it, so that
// the test acts while, say, a page's reload runs, as an operator can on a
// slow link. Released, every waiting call goes on to the backend's own
// method, as in the program; the helper gives the facade that method back
// when it goes.
//
//     fixtures::HeldAnswer<common::AdvancedControlAPIService_GetDataForBagcheckPage> reload;
//     reload.hold();
//     ... the page saves and reloads ...
//     QTRY_VERIFY_WITH_TIMEOUT(reload.waiting() > 0, Patience);
//     ... the operator presses ...
//     reload.release();

#include "ReplacedAnswer.h"
#include "TaskGate.h"

#include <functional>
#include <memory>

namespace fixtures {

template <typename Tag>
class HeldAnswer
{
public:
    HeldAnswer() = default;
    ~HeldAnswer() { release(); }
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;

    // Calls from now on wait.
    void hold() { gate->close(); }
    // The waiting calls, and those to come, go on.
    void release() { gate->open(); }
    // Calls waiting now.
    int waiting() const { return gate->waiting(); }

private:
    template <typename R, typename... P>
    static std::function<R(P...)> passingThrough(std::function<R(P...)> real, std::shared_ptr<TaskGate> gate)
    {
        return [real = std::move(real), gate = std::move(gate)](P... arguments) -> R {
            gate->pass();
            return real(std::move(arguments)...);
        };
    }

    const std::shared_ptr<TaskGate> gate = std::make_shared<TaskGate>(true);
    // After the gate, which it passes through; gone first, giving the backend's method back.
    const ReplacedAnswer<Tag> answer{
        [gate = gate](auto backendsOwn) { return passingThrough(std::move(backendsOwn), gate); }};
};

} // namespace fixtures
