#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/dto/EventFilterData.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/IEventListPageMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The event list page.
class VEXA_COMMON_EXPORT IEventListPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IEventListPage() override;

    // The filter the listed events are read with; a page that keeps none
    // answers an empty one.
    virtual EventFilterData getEventFilters() const;
};

} // namespace sarvik::common
