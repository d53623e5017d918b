#include "sarvik/common/ui/IReportDialog.h"

namespace sarvik::common {

IReportDialog::~IReportDialog() = default;

} // namespace sarvik::common
