/*
 * Defines the doors tab's destructor, leaving selected ids and reloading to implementers.
 */
#include "sarvik/common/ui/IDoorsTab.h"

namespace sarvik::common {

IDoorsTab::~IDoorsTab() = default;

} // namespace sarvik::common
