/*
 * Defines the anti-passback area dialog interface's destructor; getAreaId is left to implementers.
 */
#include "sarvik/common/ui/IAntiPassbackAreaDialog.h"

namespace sarvik::common {

IAntiPassbackAreaDialog::~IAntiPassbackAreaDialog() = default;

} // namespace sarvik::common
