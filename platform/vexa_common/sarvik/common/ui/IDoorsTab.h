#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IDoorsTabMeta.h"

#include <QList>

#include <tuple>

namespace sarvik::common {

// The tab of the door profile page that lists the doors and their profiles.
class VEXA_COMMON_EXPORT IDoorsTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    ~IDoorsTab() override;

    // The ids of the selected doors, in selection order.
    virtual QList<int> getSelectedDoorIds() const = 0;
    // Reloads the doors, as after a door-profile assignment.
    virtual void refresh() = 0;
};

} // namespace sarvik::common
