#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/CardDisplayFormat.h"

#include <QString>

namespace sarvik::common {

// Card numbers in the display formats an operator may choose. The format's
// name tells which low-order hexadecimal digits of the number are shown and
// how many decimal digits they take: "6h8d" is the low 24 bits as 8 decimal
// digits; "2h10d4h10d" is two fields, 8 bits and 16 bits, each in decimal.
class VEXA_COMMON_EXPORT CardFormatHelper
{
public:
    static QString formattedFromNumber(quint64 number, CardDisplayFormat format);
};

} // namespace sarvik::common
