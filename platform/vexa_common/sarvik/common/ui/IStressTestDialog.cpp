#include "sarvik/common/ui/IStressTestDialog.h"

namespace sarvik::common {

IStressTestDialog::~IStressTestDialog() = default;

} // namespace sarvik::common
