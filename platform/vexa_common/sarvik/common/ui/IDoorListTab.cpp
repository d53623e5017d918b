/*
 * Emits the door list tab's destructor once, inside the library.
 */
#include "sarvik/common/ui/IDoorListTab.h"

namespace sarvik::common {

IDoorListTab::~IDoorListTab() = default;

} // namespace sarvik::common
