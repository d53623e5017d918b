#pragma once

#include "vexa_common_export.h"

#include <QString>

namespace sarvik::common {

// The format strings in which the user interface shows dates and times
// (QDate/QTime/QDateTime::toString patterns). One set for every screen, so
// that lists, editors and exports agree.
class VEXA_COMMON_EXPORT DateTimeFormats
{
public:
    static const QString defaultDateFormat;
    static const QString defaultDateTimeFormat;
    static const QString defaultTimeFormat;
    static const QString defaultTimeFormatSeconds;
};

} // namespace sarvik::common
