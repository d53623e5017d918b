#include "sarvik/common/CardFormatHelper.h"

#include <QStringList>

#include <optional>

namespace sarvik::common {

namespace {

// How a format lays a number out: an optional high field, then the low one.
struct Layout
{
    const char* name;
    int highBits; // 0: a single field
    int highDigits;
    int lowBits;
    int lowDigits;
};

std::optional<Layout> layoutOf(CardDisplayFormat format)
{
    switch (format) {
    case CardDisplayFormat::F6h10d:
        return Layout{"6h10d", 0, 0, 24, 10};
    case CardDisplayFormat::F2h10d4h10d:
        return Layout{"2h10d4h10d", 8, 3, 16, 5};
    case CardDisplayFormat::F8h10d:
        return Layout{"8h10d", 0, 0, 32, 10};
    case CardDisplayFormat::F4h10d4h10d:
        return Layout{"4h10d4h10d", 16, 5, 16, 5};
    case CardDisplayFormat::F12h15d:
        return Layout{"12h15d", 0, 0, 48, 15};
    case CardDisplayFormat::F16h20d:
        return Layout{"16h20d", 0, 0, 64, 20};
    case CardDisplayFormat::F6h8d:
        return Layout{"6h8d", 0, 0, 24, 8};
    }
    return std::nullopt;
}

// Small enough to read in every format: 0xBC614E.
constexpr quint64 exampleNumber = 12345678;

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

// One field as typed: 1 to `digits` decimal digits whose value fits the bits.
std::optional<quint64> parseField(const QString& text, int bits, int digits)
{
    if (text.isEmpty() || text.size() > digits)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 10);
    if (!ok || lowBits(value, bits) != value)
        return std::nullopt;
    return value;
}

std::optional<quint64> parse(const QString& typed, CardDisplayFormat format)
{
    const QString text = typed.trimmed();
    const auto layout = layoutOf(format);
    if (!layout)
        return parseField(text, 64, 20);
    if (layout->highBits == 0)
        return parseField(text, layout->lowBits, layout->lowDigits);
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 2)
        return std::nullopt;
    const auto high = parseField(fields[0], layout->highBits, layout->highDigits);
    const auto low = parseField(fields[1], layout->lowBits, layout->lowDigits);
    if (!high || !low)
        return std::nullopt;
    return (*high << layout->lowBits) | *low;
}

} // namespace

QString CardFormatHelper::formattedFromNumber(quint64 number, CardDisplayFormat format)
{
    const auto layout = layoutOf(format);
    // A format this build does not know: the whole number rather than nothing.
    if (!layout)
        return QString::number(number);
    const QString low = field(number, layout->lowBits, layout->lowDigits);
    if (layout->highBits == 0)
        return low;
    // A high and a low field, as facility code and card number are shown.
    return field(number >> layout->lowBits, layout->highBits, layout->highDigits) + QLatin1Char(',') + low;
}

QList<CardDisplayFormat> CardFormatHelper::getFormatValues()
{
    return {CardDisplayFormat::F6h10d,      CardDisplayFormat::F2h10d4h10d, CardDisplayFormat::F8h10d,
            CardDisplayFormat::F4h10d4h10d, CardDisplayFormat::F12h15d,     CardDisplayFormat::F16h20d,
            CardDisplayFormat::F6h8d};
}

QString CardFormatHelper::getFormatName(CardDisplayFormat format)
{
    const auto layout = layoutOf(format);
    return layout ? QString::fromLatin1(layout->name) : QString::number(int(format));
}

QString CardFormatHelper::getFormatExample(CardDisplayFormat format)
{
    return formattedFromNumber(exampleNumber, format);
}

bool CardFormatHelper::validateFormatted(const QString& text, CardDisplayFormat format)
{
    return parse(text, format).has_value();
}

quint64 CardFormatHelper::numberFromFormatted(const QString& text, CardDisplayFormat format)
{
    return parse(text, format).value_or(0);
}

} // namespace sarvik::common
