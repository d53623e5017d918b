#pragma once

#include <QMetaType>

namespace sarvik::common {

// The answer of a fingerprint reader; the codes are the reader's own, and
// 0 means that no answer has come yet.
enum class FingerprintResult : int {
    Success = 0x61,
    ScanSuccess = 0x62,
    ScanFail = 0x63,
    NotFound = 0x69,
    NotMatch = 0x6A,
    TryAgain = 0x6B,
    Timeout = 0x6C,
    MemFull = 0x6D,
    ExistId = 0x6E,
    FingerLimit = 0x72,
    Continue = 0x74,
    Unsupported = 0x75,
    InvalidId = 0x76,
    TimeoutMatch = 0x7A,
    Busy = 0x80,
    Canceled = 0x81,
    DataError = 0x82,
    DataOk = 0x83,
    ExistFinger = 0x86,
    RejectedId = 0x90,
    DuressFinger = 0x91,
    EntranceLimit = 0x94,
    Locked = 0xA1,
    FakeDetected = 0xB0,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FingerprintResult)
