/*
 * Holds the dashboard page interface's destructor, so includers need not generate it.
 */
#include "sarvik/common/ui/IDashboardPage.h"

namespace sarvik::common {

IDashboardPage::~IDashboardPage() = default;

} // namespace sarvik::common
