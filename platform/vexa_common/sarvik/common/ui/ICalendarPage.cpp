/*
 * Gives the calendar key type a defined destructor and vtable.
 */
#include "sarvik/common/ui/ICalendarPage.h"

namespace sarvik::common {

ICalendarPage::~ICalendarPage() = default;

} // namespace sarvik::common
