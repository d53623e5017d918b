/*
 * Copies one check box into the export formats and the report parameters, and sets it from the
 * formats.
 */
#include "reports/params/SinglePageFormatProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"

namespace sarvik::client {

SinglePageFormatProvider::SinglePageFormatProvider(QWidget* parent) : WithHandledCategory(tr("Is single page"), parent)
{
}

void SinglePageFormatProvider::updateParams(common::ExportFormats& formats)
{
    formats.isSinglePage = isChecked();
}

void SinglePageFormatProvider::updateParams(common::WorktimeReportParams& params)
{
    params.isSinglePage_ = isChecked();
}

void SinglePageFormatProvider::updateWidget(const common::ExportFormats& formats)
{
    setChecked(formats.isSinglePage);
}

// Columns count from 0, so ReportParamArea puts the box into the middle one of its three.
int SinglePageFormatProvider::preferredColumn() const
{
    return 1;
}

} // namespace sarvik::client
