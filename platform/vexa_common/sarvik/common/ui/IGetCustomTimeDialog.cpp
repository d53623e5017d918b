/*
 * Defines the time dialog's destructor; its three value getters stay pure virtual.
 */
#include "sarvik/common/ui/IGetCustomTimeDialog.h"

namespace sarvik::common {

IGetCustomTimeDialog::~IGetCustomTimeDialog() = default;

} // namespace sarvik::common
