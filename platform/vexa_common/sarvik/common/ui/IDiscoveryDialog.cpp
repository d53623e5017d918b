/*
 * Holds the discovery dialog's out-of-line destructor; everything else is inherited or implemented
 * elsewhere.
 */
#include "sarvik/common/ui/IDiscoveryDialog.h"

namespace sarvik::common {

IDiscoveryDialog::~IDiscoveryDialog() = default;

} // namespace sarvik::common
