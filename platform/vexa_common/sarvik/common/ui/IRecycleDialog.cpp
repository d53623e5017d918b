#include "sarvik/common/ui/IRecycleDialog.h"

namespace sarvik::common {

IRecycleDialog::~IRecycleDialog() = default;

} // namespace sarvik::common
