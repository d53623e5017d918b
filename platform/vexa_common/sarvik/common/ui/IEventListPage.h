#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/dto/EventFilterData.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/IEventListPageMeta.h"

namespace sarvik::common {

// The event list page.
class VEXA_COMMON_EXPORT IEventListPage : public virtual IPageBase
{
public:
    ~IEventListPage() override;

    // The filter the listed events are read with; a page that keeps none
    // answers an empty one.
    virtual EventFilterData getEventFilters() const;
};

} // namespace sarvik::common
