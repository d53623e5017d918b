/*
 * Holds the cameras page interface's destructor, its only member of its own.
 */
#include "sarvik/common/ui/ICamerasPage.h"

namespace sarvik::common {

ICamerasPage::~ICamerasPage() = default;

} // namespace sarvik::common
