#pragma once

#include <QMetaType>

namespace sarvik::common {

// Operation a terminal is asked to run at its next heartbeat.
enum class TerminalHeartbeatResponseOperation : int {
    GetLog = 0,
    GetStatus = 1,
    UpdateFirmware = 2,
    RebootDevice = 3,
    ResetDatabase = 4,
    ResetAndUpload = 5,
    SystemPasswordChanged = 6,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::TerminalHeartbeatResponseOperation)
