#pragma once

#include "sarvik/db/BatteryTestResult.h"

namespace sarvik::backend {

// How a simulated controller's next battery test ends
// (DeviceSimulator::BatteryTestOutcome).
struct SimBatteryTestOutcome
{
    // A test passes with that many samples unless told otherwise.
    static constexpr int DefaultSamples = 60;

    db::BatteryTestResult result = db::BatteryTestResult::Passed;
    int samples = DefaultSamples;
};

} // namespace sarvik::backend
