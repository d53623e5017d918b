#include "reports/params/IncludeSummaryProvider.h"

#include "sarvik/common/dto/WorktimeReportParams.h"

namespace sarvik::client {

IncludeSummaryProvider::IncludeSummaryProvider(QWidget* parent) : CheckBoxParamProvider(tr("Include summary"), parent)
{
}

IncludeSummaryProvider::~IncludeSummaryProvider() = default;

ReportParamCategories IncludeSummaryProvider::handledParamCategories() const
{
    return HandledCategory;
}

void IncludeSummaryProvider::updateParams(common::WorktimeReportParams& params)
{
    params.includeSummary_ = isChecked();
}

void IncludeSummaryProvider::updateWidget(const common::WorktimeReportParams& params)
{
    setChecked(params.includeSummary_);
}

} // namespace sarvik::client
