#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/LazyRegExp.h"

namespace sarvik::common {

// Input patterns shared by editors and lists, each compiled at its first use;
// each is meant for an exact match (RegexValidation::exactMatch).
class VEXA_COMMON_EXPORT RegexValidation
{
public:
    // The serial of a real controller: a model code of two letters or digits,
    // a dash and four to twelve hexadecimal digits. A controller configured
    // before its serial is known holds anything else.
    static const LazyRegExp REGEX_ACUSERIAL;
    // A name of 3 to 50 characters without control characters that neither
    // starts nor ends with a blank.
    static const LazyRegExp REGEX_IDENTIFIER_3_50;
    // Any text of 3 to 50 characters, such as the name of a saved filter.
    static const LazyRegExp REGEX_CUSTOM_3_50;
    // Any text of 1 to 100, or 1 to 50, characters.
    static const LazyRegExp REGEX_CUSTOM_1_100;
    static const LazyRegExp REGEX_CUSTOM_1_50;
    // A dotted IPv4 address, each part 0-255; the optional form also takes "".
    static const LazyRegExp REGEX_IPADDRESS;
    static const LazyRegExp REGEX_IPADDRESS_OPTIONAL;
    // An IPv4 address or a host name (labels of letters, digits and inner
    // dashes, joined by dots), or "".
    static const LazyRegExp REGEX_CUSTOMHOST_OPTIONAL;
    // An IPv4 address or a host name whose last label is not all digits, so
    // that a mistyped address ("999.1.1.1") is no host name.
    static const LazyRegExp REGEX_HOST;
    // A person's details: an e-mail address or a phone number (digits,
    // blanks, dashes, dots, brackets, an optional leading "+"), each or "".
    static const LazyRegExp REGEX_EMAIL_OPTIONAL;
    static const LazyRegExp REGEX_PHONENUMBER_OPTIONAL;
    // Any text of 2 to 50, or at most 50, characters.
    static const LazyRegExp REGEX_CUSTOM_2_50;
    static const LazyRegExp REGEX_CUSTOM_MAX_50;
    // A name of 2 to 50 characters; the optional form also takes "".
    static const LazyRegExp REGEX_NAME_2_50;
    static const LazyRegExp REGEX_NAME_2_50_OPTIONAL;
    // "" or 4 to 8 digits, as a PIN code.
    static const LazyRegExp REGEX_CODE_4_8_OPTIONAL;
    // A login name: 3 to 20 English letters and digits, not starting with a
    // digit; the optional form also takes "".
    static const LazyRegExp REGEX_ALPHANUMCHAR_3_20;
    static const LazyRegExp REGEX_ALPHANUMCHAR_3_20_OPTIONAL;
    // An e-mail address, never "".
    static const LazyRegExp REGEX_EMAIL;
    // A password of 5 to 50 characters.
    static const LazyRegExp REGEX_PASSWORD;
    // Controller settings: 6 to 8 digits, as the threatcode and the supercode.
    static const LazyRegExp REGEX_CODE_6_8;

    // Matching records its captures in the QRegExp, so threads sharing one
    // pattern race; each match here runs on a copy of its own.
    static bool exactMatch(const QRegExp& pattern, const QString& text);
};

} // namespace sarvik::common
