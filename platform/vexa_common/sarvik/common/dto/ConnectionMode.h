#pragma once

#include <QMetaType>

namespace sarvik::common {

// How a connection reaches its server; databases opened in-process use None.
enum class ConnectionMode : int {
    Http = 0,
    Https = 1,
    HttpsSelfSigned = 2,
    HttpsInternal = 3,
    None = 4,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ConnectionMode)
