/*
 * Defines the shared patterns; case matters in them, as "MM" is the month and "mm" the minute.
 */
#include "sarvik/common/DateTimeFormats.h"

namespace sarvik::common {

const QString DateTimeFormats::defaultDateFormat = QStringLiteral("yyyy.MM.dd.");
const QString DateTimeFormats::defaultDateTimeFormat = QStringLiteral("yyyy.MM.dd. hh:mm:ss");
const QString DateTimeFormats::defaultTimeFormat = QStringLiteral("hh:mm");
const QString DateTimeFormats::defaultTimeFormatSeconds = QStringLiteral("hh:mm:ss");

} // namespace sarvik::common
