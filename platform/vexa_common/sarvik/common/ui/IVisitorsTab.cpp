/*
 * Holds the visitors tab interface's one out-of-line member, its destructor.
 */
#include "sarvik/common/ui/IVisitorsTab.h"

namespace sarvik::common {

IVisitorsTab::~IVisitorsTab() = default;

} // namespace sarvik::common
