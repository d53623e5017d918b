#pragma once

#include "vexa_common_export.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// Who makes a call: the session token, the operator's name, whether the
// context is authenticated (non-zero) and until when (invalid: no limit).
struct VEXA_COMMON_EXPORT CallerContext
{
    QString token;
    QString userName;
    qint32 authenticated = 0;
    QDateTime validUntil;

    // Authenticated and still valid now. A refused check reads "Access denied"
    // for such a context and "Authentication required" for any other.
    bool isValidNow() const;

    bool operator==(const CallerContext& other) const
    {
        return std::tie(token, userName, authenticated, validUntil)
            == std::tie(other.token, other.userName, other.authenticated, other.validUntil);
    }
    bool operator!=(const CallerContext& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::CallerContext)
