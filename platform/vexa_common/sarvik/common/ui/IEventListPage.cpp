/*
 * Gives event list pages a default empty filter, which filtering pages override.
 */
#include "sarvik/common/ui/IEventListPage.h"

namespace sarvik::common {

IEventListPage::~IEventListPage() = default;

EventFilterData IEventListPage::getEventFilters() const
{
    return {};
}

} // namespace sarvik::common
