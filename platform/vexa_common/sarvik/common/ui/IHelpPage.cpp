/*
 * Defines the manual page's destructor; its behaviour comes from the page base.
 */
#include "sarvik/common/ui/IHelpPage.h"

namespace sarvik::common {

IHelpPage::~IHelpPage() = default;

} // namespace sarvik::common
