/*
 * Defines the controller datasheet interface's destructor, keeping it out of including code.
 */
#include "sarvik/common/ui/IControllerDatasheet.h"

namespace sarvik::common {

IControllerDatasheet::~IControllerDatasheet() = default;

} // namespace sarvik::common
