/*
 * Defines the format selector's destructor; the format itself comes from implementers.
 */
#include "sarvik/common/ui/IExportFormatSelectorDialog.h"

namespace sarvik::common {

IExportFormatSelectorDialog::~IExportFormatSelectorDialog() = default;

} // namespace sarvik::common
