#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/ReportColumn.h"

#include <QAbstractTableModel>

#include <optional>

namespace sarvik::common {

// The table model of an attendance report: besides the cells it tells which
// report column a cell belongs to, so that editors can follow its kind.
class VEXA_COMMON_EXPORT AttendanceReportModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    ~AttendanceReportModel() override;

    // None for a cell outside the report's columns.
    virtual std::optional<ReportColumn> getColumn(const QModelIndex& index) const = 0;
};

} // namespace sarvik::common
