#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/CardDisplayFormat.h"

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
};

} // namespace sarvik::common
