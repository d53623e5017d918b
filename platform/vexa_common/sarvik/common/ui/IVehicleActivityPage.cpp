/*
 * Keeps the vehicle activity interface's destructor compiled in this library.
 */
#include "sarvik/common/ui/IVehicleActivityPage.h"

namespace sarvik::common {

IVehicleActivityPage::~IVehicleActivityPage() = default;

} // namespace sarvik::common
