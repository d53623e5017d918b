#pragma once

#include "porvane_client_core_export.h"
#include "reports/params/ReportParamCategories.h"

class QWidget;

namespace sarvik::common {
struct ExportFormats;
struct WorktimeReportParams;
} // namespace sarvik::common

namespace sarvik::client {

// One parameter of a worktime report, edited in one widget: it writes its
// value into the report request or the export formats and shows a stored one.
class PORVANE_CLIENT_CORE_EXPORT IReportParamProvider
{
public:
    virtual ~IReportParamProvider();
    virtual ReportParamCategories handledParamCategories() const = 0;
    virtual void updateParams(common::ExportFormats& formats) = 0;
    virtual void updateParams(common::WorktimeReportParams& params) = 0;
    virtual void updateWidget(const common::ExportFormats& formats) = 0;
    virtual void updateWidget(const common::WorktimeReportParams& params) = 0;
    virtual QWidget* asWidget() = 0;
    // Connects the widget's change signal to filterUpdated, once.
    virtual void initConnections() = 0;
    virtual int preferredColumn() const = 0;
    virtual int verticalStretch() const = 0;
};

} // namespace sarvik::client
