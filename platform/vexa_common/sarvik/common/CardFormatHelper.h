#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/CardDisplayFormat.h"

#include <QList>
#include <QString>

namespace sarvik::common {

// Card numbers in the display formats an operator may choose. The format's
// name tells which low-order hexadecimal digits of the number are shown in
// decimal: "6h8d" is the low 24 bits as 8 zero-padded digits, "6h10d" the
// same as 10; "2h10d4h10d" is two fields, bits 16-23 and 0-15, shown as
// "fff,nnnnn" (each padded to the digits its bits can need).
class VEXA_COMMON_EXPORT CardFormatHelper
{
public:
    static QString formattedFromNumber(quint64 number, CardDisplayFormat format);

    // Every format, in the order operators are offered them.
    static QList<CardDisplayFormat> getFormatValues();
    // "6h10d" and the like.
    static QString getFormatName(CardDisplayFormat format);
    // One sample number as the format shows it.
    static QString getFormatExample(CardDisplayFormat format);
    // Whether the text (surrounding blanks aside) is a number the format can
    // show: decimal digits, no more than the format pads to, within its bits;
    // two such fields joined by "," for the two-field formats.
    static bool validateFormatted(const QString& text, CardDisplayFormat format);
    // The number a text in the format stands for; 0 for a text that
    // validateFormatted refuses.
    static quint64 numberFromFormatted(const QString& text, CardDisplayFormat format);
};

} // namespace sarvik::common
