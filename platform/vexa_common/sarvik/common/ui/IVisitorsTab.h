#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IVisitorsTabMeta.h"

#include <tuple>

namespace sarvik::db {
class SavedComponent;
}

namespace sarvik::common {

// The tab that lists visitors page by page.
class VEXA_COMMON_EXPORT IVisitorsTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<db::SavedComponent>;
    ~IVisitorsTab() override;
};

} // namespace sarvik::common
