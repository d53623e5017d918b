/*
 * Defines the about page interface's destructor once, outside the header.
 */
#include "sarvik/common/ui/IAboutPage.h"

namespace sarvik::common {

IAboutPage::~IAboutPage() = default;

} // namespace sarvik::common
