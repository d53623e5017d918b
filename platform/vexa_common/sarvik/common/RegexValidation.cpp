/*
 * Defines the shared input patterns, the address and host ones put together from smaller pieces,
 * and matches a text against one of them. The patterns carry no anchors, so a plain search would
 * also accept a longer text that merely contains a match.
 */
#include "sarvik/common/RegexValidation.h"

namespace sarvik::common {

const LazyRegExp RegexValidation::REGEX_ACUSERIAL(QStringLiteral("[A-Z0-9]{2}-[0-9A-F]{4,12}"));
// One character at each end plus 1 to 48 between them make the 3 to 50.
const LazyRegExp RegexValidation::REGEX_IDENTIFIER_3_50(
    QStringLiteral("[^\\s\\x0000-\\x001f\\x007f][^\\x0000-\\x001f\\x007f]{1,48}[^\\s\\x0000-\\x001f\\x007f]"));
// In QRegExp the dot matches a line break too, so such patterns limit the length alone.
const LazyRegExp RegexValidation::REGEX_CUSTOM_3_50(QStringLiteral(".{3,50}"));
const LazyRegExp RegexValidation::REGEX_CUSTOM_1_100(QStringLiteral(".{1,100}"));
const LazyRegExp RegexValidation::REGEX_CUSTOM_1_50(QStringLiteral(".{1,50}"));

namespace {
// These pieces must stay above the patterns built from them, as globals of one source file are
// initialised in order of definition. An octet of 256 or with a leading zero, such as "01", does
// not match.
const QString ipOctet = QStringLiteral("(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])");
const QString ipAddress = QStringLiteral("%1(\\.%1){3}").arg(ipOctet);
// A label has at most 1 + 61 + 1 = 63 characters and no dash at either end.
const QString hostLabel = QStringLiteral("[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?");
} // namespace

const LazyRegExp RegexValidation::REGEX_IPADDRESS(ipAddress);
const LazyRegExp RegexValidation::REGEX_IPADDRESS_OPTIONAL(QStringLiteral("(%1)?").arg(ipAddress));
const LazyRegExp
    RegexValidation::REGEX_CUSTOMHOST_OPTIONAL(QStringLiteral("(%1|%2(\\.%2)*)?").arg(ipAddress, hostLabel));
// The lookahead demands a letter in the last label: "10.srv1" matches, "srv.10" does not.
const LazyRegExp
    RegexValidation::REGEX_HOST(QStringLiteral("(%1|(%2\\.)*(?=[A-Za-z0-9-]*[A-Za-z])%2)").arg(ipAddress, hostLabel));

const LazyRegExp RegexValidation::REGEX_EMAIL_OPTIONAL(QStringLiteral(
    "([A-Za-z0-9._%+-]+@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+)?"));
const LazyRegExp RegexValidation::REGEX_EMAIL(QStringLiteral(
    "[A-Za-z0-9._%+-]+@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+"));
// The first letter plus 2 to 19 more characters give 3 to 20.
const LazyRegExp RegexValidation::REGEX_ALPHANUMCHAR_3_20(QStringLiteral("[A-Za-z][A-Za-z0-9]{2,19}"));
const LazyRegExp RegexValidation::REGEX_ALPHANUMCHAR_3_20_OPTIONAL(QStringLiteral("([A-Za-z][A-Za-z0-9]{2,19})?"));
const LazyRegExp RegexValidation::REGEX_PASSWORD(QStringLiteral(".{5,50}"));
const LazyRegExp RegexValidation::REGEX_PHONENUMBER_OPTIONAL(QStringLiteral("(\\+?[0-9()][0-9 ()./-]{2,30})?"));
const LazyRegExp RegexValidation::REGEX_CUSTOM_2_50(QStringLiteral(".{2,50}"));
const LazyRegExp RegexValidation::REGEX_CUSTOM_MAX_50(QStringLiteral(".{0,50}"));
const LazyRegExp RegexValidation::REGEX_NAME_2_50(QStringLiteral(".{2,50}"));
const LazyRegExp RegexValidation::REGEX_NAME_2_50_OPTIONAL(QStringLiteral("(.{2,50})?"));
const LazyRegExp RegexValidation::REGEX_CODE_4_8_OPTIONAL(QStringLiteral("([0-9]{4,8})?"));
// Controller settings
const LazyRegExp RegexValidation::REGEX_CODE_6_8(QStringLiteral("[0-9]{6,8}"));

bool RegexValidation::exactMatch(const QRegExp& pattern, const QString& text)
{
    QRegExp own(pattern);
    return own.exactMatch(text);
}

} // namespace sarvik::common
