#pragma once

#include <QMetaType>

namespace sarvik::common {

// Transport security of the mail server connection.
enum class SMTPEncryptionType : int {
    Unencrypted = 0,
    SSL = 1,
    TLS = 2,
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::SMTPEncryptionType)
