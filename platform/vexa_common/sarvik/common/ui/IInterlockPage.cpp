/*
 * Provides the interlock page's destructor, its sole addition besides the argument type.
 */
#include "sarvik/common/ui/IInterlockPage.h"

namespace sarvik::common {

IInterlockPage::~IInterlockPage() = default;

} // namespace sarvik::common
