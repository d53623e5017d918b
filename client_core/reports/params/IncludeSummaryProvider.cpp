/*
 * Copies the check box state to includeSummary_ in the worktime report parameters and back; the
 * change signal is wired by the check box base class.
 */
#include "reports/params/IncludeSummaryProvider.h"

#include "sarvik/common/dto/WorktimeReportParams.h"

namespace sarvik::client {

IncludeSummaryProvider::IncludeSummaryProvider(QWidget* parent) : WithHandledCategory(tr("Include summary"), parent) {}

void IncludeSummaryProvider::updateParams(common::WorktimeReportParams& params)
{
    params.includeSummary_ = isChecked();
}

void IncludeSummaryProvider::updateWidget(const common::WorktimeReportParams& params)
{
    setChecked(params.includeSummary_);
}

} // namespace sarvik::client
