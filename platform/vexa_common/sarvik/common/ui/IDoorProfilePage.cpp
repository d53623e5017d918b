/*
 * Provides the door profiles page's destructor, the interface's only own function.
 */
#include "sarvik/common/ui/IDoorProfilePage.h"

namespace sarvik::common {

IDoorProfilePage::~IDoorProfilePage() = default;

} // namespace sarvik::common
