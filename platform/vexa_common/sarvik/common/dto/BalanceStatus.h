#pragma once

#include <QMetaType>

namespace sarvik::common {

// How far the balance of a period has been calculated.
enum class BalanceStatus : int {
    Pending = 0,
    Successful = 1,
    VerificationFailed = 2,
    Error = 3,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::BalanceStatus)
