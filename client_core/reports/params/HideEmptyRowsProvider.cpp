/*
 * Copies the check box state to hideEmptyRows in the export formats and back; the change signal is
 * wired by the check box base class.
 */
#include "reports/params/HideEmptyRowsProvider.h"

#include "sarvik/common/dto/ExportFormats.h"

namespace sarvik::client {

HideEmptyRowsProvider::HideEmptyRowsProvider(QWidget* parent) : WithHandledCategory(tr("Hide empty rows"), parent) {}

void HideEmptyRowsProvider::updateParams(common::ExportFormats& formats)
{
    formats.hideEmptyRows = isChecked();
}

void HideEmptyRowsProvider::updateWidget(const common::ExportFormats& formats)
{
    setChecked(formats.hideEmptyRows);
}

} // namespace sarvik::client
