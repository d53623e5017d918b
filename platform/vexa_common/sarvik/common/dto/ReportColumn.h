#pragma once

#include "sarvik/common/dto/ReportColumnBase.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// A report column with its behaviour; the behaviour arrives with the report helpers.
struct ReportColumn : ReportColumnBase
{
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportColumn)
