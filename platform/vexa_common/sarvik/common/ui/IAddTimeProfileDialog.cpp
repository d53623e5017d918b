/*
 * Keeps the time profile dialog interface's destructor out of its header.
 */
#include "sarvik/common/ui/IAddTimeProfileDialog.h"

namespace sarvik::common {

IAddTimeProfileDialog::~IAddTimeProfileDialog() = default;

} // namespace sarvik::common
