#include "sarvik/common/RegexValidation.h"

namespace sarvik::common {

const QRegExp RegexValidation::REGEX_ACUSERIAL(QStringLiteral("[A-Z0-9]{2}-[0-9A-F]{4,12}"));
const QRegExp RegexValidation::REGEX_CUSTOM_3_50(QStringLiteral(".{3,50}"));

} // namespace sarvik::common
