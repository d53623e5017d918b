/*
 * Defines the database page interface's destructor; backup and restore live in implementers.
 */
#include "sarvik/common/ui/IDatabasePage.h"

namespace sarvik::common {

IDatabasePage::~IDatabasePage() = default;

} // namespace sarvik::common
