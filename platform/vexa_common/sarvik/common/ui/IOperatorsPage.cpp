#include "sarvik/common/ui/IOperatorsPage.h"

namespace sarvik::common {

IOperatorsPage::~IOperatorsPage() = default;

} // namespace sarvik::common
