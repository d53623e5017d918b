#include "sarvik/common/RegexValidation.h"

namespace sarvik::common {

const QRegExp RegexValidation::REGEX_ACUSERIAL(QStringLiteral("[A-Z0-9]{2}-[0-9A-F]{4,12}"));
const QRegExp RegexValidation::REGEX_IDENTIFIER_3_50(
    QStringLiteral("[^\\s\\x0000-\\x001f\\x007f][^\\x0000-\\x001f\\x007f]{1,48}[^\\s\\x0000-\\x001f\\x007f]"));
const QRegExp RegexValidation::REGEX_CUSTOM_3_50(QStringLiteral(".{3,50}"));

} // namespace sarvik::common
