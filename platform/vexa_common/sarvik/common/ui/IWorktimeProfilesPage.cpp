/*
 * Gives the worktime profiles interface its single, defaulted destructor definition.
 */
#include "sarvik/common/ui/IWorktimeProfilesPage.h"

namespace sarvik::common {

IWorktimeProfilesPage::~IWorktimeProfilesPage() = default;

} // namespace sarvik::common
