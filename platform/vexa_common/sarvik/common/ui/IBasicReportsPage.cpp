/*
 * Gives the basic reports key type a defined destructor and vtable.
 */
#include "sarvik/common/ui/IBasicReportsPage.h"

namespace sarvik::common {

IBasicReportsPage::~IBasicReportsPage() = default;

} // namespace sarvik::common
