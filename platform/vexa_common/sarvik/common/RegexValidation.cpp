#include "sarvik/common/RegexValidation.h"

namespace sarvik::common {

const QRegExp RegexValidation::REGEX_ACUSERIAL(QStringLiteral("[A-Z0-9]{2}-[0-9A-F]{4,12}"));

} // namespace sarvik::common
