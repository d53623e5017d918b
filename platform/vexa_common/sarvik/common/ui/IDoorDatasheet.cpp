/*
 * Defines only the datasheet's destructor; door switching is left to implementers.
 */
#include "sarvik/common/ui/IDoorDatasheet.h"

namespace sarvik::common {

IDoorDatasheet::~IDoorDatasheet() = default;

} // namespace sarvik::common
