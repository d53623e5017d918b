/*
 * Completes the profile history dialog interface with its destructor, which has no work.
 */
#include "sarvik/common/ui/IDoorProfileHistoryDialog.h"

namespace sarvik::common {

IDoorProfileHistoryDialog::~IDoorProfileHistoryDialog() = default;

} // namespace sarvik::common
