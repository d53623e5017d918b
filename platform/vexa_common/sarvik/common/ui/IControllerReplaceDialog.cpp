/*
 * Defines the replace dialog interface's destructor; setControllerToReplace is left to
 * implementers.
 */
#include "sarvik/common/ui/IControllerReplaceDialog.h"

namespace sarvik::common {

IControllerReplaceDialog::~IControllerReplaceDialog() = default;

} // namespace sarvik::common
