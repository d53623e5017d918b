#include "sarvik/common/ui/IStartDisasterPlanDialog.h"

namespace sarvik::common {

IStartDisasterPlanDialog::~IStartDisasterPlanDialog() = default;

} // namespace sarvik::common
