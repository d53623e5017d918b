#include "helpers/UserHelper.h"

#include <QRandomGenerator>
#include <QtGlobal>

namespace sarvik::client {

namespace {

// More would not fit an unsigned 64-bit number.
constexpr int maxPinDigits = 19;

} // namespace

QString UserHelper::generatePIN(int digits)
{
    digits = qBound(1, digits, maxPinDigits);
    quint64 range = 1;
    for (int i = 0; i < digits; ++i)
        range *= 10;
    // A PIN is a secret: the system generator, never the seeded one.
    const quint32 random = QRandomGenerator::system()->generate();
    // Scales the 32 random bits onto 1 .. range - 1; the product needs more
    // than 64 bits from ten digits on.
    const auto scaled = quint64((static_cast<unsigned __int128>(range - 1) * random) >> 32);
    return QStringLiteral("%1").arg(scaled + 1, digits, 10, QLatin1Char('0'));
}

QList<QString> UserHelper::getDisplayFormatStrings()
{
    return {QStringLiteral(QT_TRANSLATE_NOOP("NameDisplayFormat", "Firstname Lastname")),
            QStringLiteral(QT_TRANSLATE_NOOP("NameDisplayFormat", "Firstname L.")),
            QStringLiteral(QT_TRANSLATE_NOOP("NameDisplayFormat", "F. Lastname")),
            QStringLiteral(QT_TRANSLATE_NOOP("NameDisplayFormat", "Lastname Firstname")),
            QStringLiteral(QT_TRANSLATE_NOOP("NameDisplayFormat", "Lastname, Firstname")),
            QStringLiteral(QT_TRANSLATE_NOOP("NameDisplayFormat", "Lastname"))};
}

} // namespace sarvik::client
