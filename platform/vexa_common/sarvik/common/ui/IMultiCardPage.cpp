/*
 * Defines the multicard page's destructor, independent of any creator binding.
 */
#include "sarvik/common/ui/IMultiCardPage.h"

namespace sarvik::common {

IMultiCardPage::~IMultiCardPage() = default;

} // namespace sarvik::common
