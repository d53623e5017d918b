#pragma once

#include "sarvik/common/dto/ReportColumnBase.h"

#include <QCoreApplication>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// A report column with its behaviour; the behaviour arrives with the report helpers.
struct ReportColumn : ReportColumnBase
{
    enum class HeaderStyle : int { Normal = 0, Short = 1 };

    // The custom header when one is set; until the report vocabulary arrives,
    // other columns are named by their type number.
    QString getHeaderName(HeaderStyle /*style*/, bool /*withLevel*/) const
    {
        if (!customHeader_.isEmpty())
            return customHeader_;
        return QCoreApplication::translate("ReportColumn", "Column %1").arg(static_cast<int>(columnType_));
    }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportColumn)
