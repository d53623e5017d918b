/*
 * Defines the group rule dialog's destructor; the interface keeps none of its arguments.
 */
#include "sarvik/common/ui/IMulticardGroupsDialog.h"

namespace sarvik::common {

IMulticardGroupsDialog::~IMulticardGroupsDialog() = default;

} // namespace sarvik::common
