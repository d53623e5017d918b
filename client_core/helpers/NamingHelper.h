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
    // The display name once the name fields give `generated`: an empty one
    // takes it, one that still holds the last generated name has that part
    // replaced, one the operator rewrote stays. `lastGenerated` follows.
    static QString followGeneratedName(const QString& shown, const QString& generated, QString& lastGenerated);
    // A licence plate as stored: capitals, without blanks and dashes.
    static QString standardizeLicensePlate(const QString& plate);
};

} // namespace sarvik::client
