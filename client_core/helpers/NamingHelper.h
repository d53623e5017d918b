#pragma once

#include "porvane_client_core_export.h"

#include <QString>

namespace sarvik::client {

// A user's name in one of the display formats of UserHelper::getDisplayFormatStrings.
class PORVANE_CLIENT_CORE_EXPORT NamingHelper
{
public:
    NamingHelper() = delete;

    // An empty or unknown format gives the first one, "Firstname Lastname".
    // The ends are trimmed, so a missing part leaves no stray blank.
    static QString getUserNameInFormat(const QString& firstName, const QString& lastName, const QString& format);
    // A licence plate as stored: capitals, without blanks and dashes.
    static QString standardizeLicensePlate(const QString& plate);
};

} // namespace sarvik::client
