#include "sarvik/common/CardFormatHelper.h"

namespace sarvik::common {

namespace {

quint64 lowBits(quint64 number, int bits)
{
    return bits >= 64 ? number : number & ((quint64(1) << bits) - 1);
}

QString decimal(quint64 number, int digits)
{
    return QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

// A number of the given low-order bits in decimal, zero-padded.
QString field(quint64 number, int bits, int digits)
{
    return decimal(lowBits(number, bits), digits);
}

// A high and a low field, as facility code and card number are shown.
QString pair(quint64 number, int highBits, int highDigits, int lowFieldBits, int lowDigits)
{
    return field(number >> lowFieldBits, highBits, highDigits) + QLatin1Char(',') +
           field(number, lowFieldBits, lowDigits);
}

} // namespace

QString CardFormatHelper::formattedFromNumber(quint64 number, CardDisplayFormat format)
{
    switch (format) {
    case CardDisplayFormat::F6h10d:
        return field(number, 24, 10);
    case CardDisplayFormat::F2h10d4h10d:
        return pair(number, 8, 3, 16, 5);
    case CardDisplayFormat::F8h10d:
        return field(number, 32, 10);
    case CardDisplayFormat::F4h10d4h10d:
        return pair(number, 16, 5, 16, 5);
    case CardDisplayFormat::F12h15d:
        return field(number, 48, 15);
    case CardDisplayFormat::F16h20d:
        return field(number, 64, 20);
    case CardDisplayFormat::F6h8d:
        return field(number, 24, 8);
    }
    // A format this build does not know: the whole number rather than nothing.
    return QString::number(number);
}

} // namespace sarvik::common
