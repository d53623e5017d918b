#include "sarvik/common/ui/IStartEvacuationDialog.h"

namespace sarvik::common {

IStartEvacuationDialog::~IStartEvacuationDialog() = default;

} // namespace sarvik::common
