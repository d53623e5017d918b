#pragma once

#include <QMetaType>

namespace sarvik::common {

// Which certificate problems the mail connection accepts.
enum class SMTPSSLTolerance : int {
    Strict = 0,
    AllowSelfSigned = 1,
    IgnoreAllErrors = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::SMTPSSLTolerance)
