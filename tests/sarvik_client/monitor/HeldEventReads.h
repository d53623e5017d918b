#pragma once

// The monitoring list's reads of the newest events, its load's and its reloads' (they name no events), held back
// once the backend has read them, as a slow link holds an answer: what is stored meanwhile is not in it. The reads of
// announced events, which name them, go on as in the program, and so do the reads of other doors when the helper
// holds those of one door. Released, the held answers are delivered; the facade gets the backend's method back when
// the helper goes.
//
//     HeldEventReads reads;
//     reads.hold();
//     ... the list loads or reloads ...
//     QTRY_COMPARE_WITH_TIMEOUT(reads.waiting(), 1, Patience);
//     ... cards are presented ...
//     reads.release();

#include "ReplacedAnswer.h"
#include "TaskGate.h"

#include "injection/InjectorHelper.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/MonitorAPIServiceTags.h"

#include <memory>
#include <optional>
#include <tuple>

class HeldEventReads
{
public:
    HeldEventReads() = default;
    // Only the reads of this door's events.
    explicit HeldEventReads(int doorId) : door(doorId) {}
    ~HeldEventReads() { release(); }
    HeldEventReads(const HeldEventReads&) = delete;
    HeldEventReads& operator=(const HeldEventReads&) = delete;

    // Reads from now on wait once read.
    void hold() { gate->close(); }
    void release() { gate->open(); }
    // Reads read and waiting now.
    int waiting() const { return gate->waiting(); }

private:
    using Tag = sarvik::common::MonitorAPIService_GetLastEvents;
    using Slot = typename fixtures::ReplacedAnswer<Tag>::Slot;
    using Rows = QList<sarvik::common::EventProjection>;
    using Gate = std::shared_ptr<fixtures::TaskGate>;

    static Slot heldAfterTheRead(Slot backendsOwn, Gate gate, std::optional<int> door)
    {
        const auto tasks = sarvik::client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
        return [backendsOwn = std::move(backendsOwn), gate = std::move(gate), tasks, door](auto... arguments) {
            auto read = backendsOwn(arguments...);
            const auto asked = std::tie(arguments...);
            const bool namesEvents = !std::get<2>(asked).isEmpty();
            const bool ofTheDoor = !door || std::get<6>(asked) == QList<int>{*door};
            if (namesEvents || !ofTheDoor || !read)
                return read;
            return tasks->template createFunction<Rows>(
                [read, gate](std::shared_ptr<qorb::common::AsyncFunction<Rows>> task) {
                    Rows rows;
                    read->onFinished([&rows](Rows value) { rows = std::move(value); }, false);
                    read->runSync(true);
                    gate->pass();
                    task->setResult(std::move(rows));
                });
        };
    }

    const std::optional<int> door;
    const Gate gate = std::make_shared<fixtures::TaskGate>(true);
    const fixtures::ReplacedAnswer<Tag> answer{
        [this](Slot backendsOwn) { return heldAfterTheRead(std::move(backendsOwn), gate, door); }};
};
