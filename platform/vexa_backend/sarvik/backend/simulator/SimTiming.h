#pragma once

#include <QtGlobal>

namespace sarvik::backend {

// The simulated devices' steps of simulated time (DeviceSimulator names each).
struct SimTiming
{
    static constexpr qint64 DiscoveryStepMs = 200; // ten steps of 10 %
    static constexpr qint64 InitializationStepMs = 500; // four steps of 25 %
    static constexpr qint64 UpgradeStepMs = 1000; // ten steps of 10 %
    static constexpr qint64 UploadStepMs = 200; // ten steps of 10 %
    static constexpr qint64 RebootMs = 3000;
    // How long a known card waits at its reader for the PIN.
    static constexpr qint64 PinWaitMs = 10000;
    // How long after taking a command a device confirms it.
    static constexpr qint64 ConfirmationDelayMs = 100;
};

} // namespace sarvik::backend
