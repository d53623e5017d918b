#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IDoorProfilesTabMeta.h"

#include <QList>

#include <memory>
#include <tuple>

namespace sarvik::db {
class DoorProfile;
}

namespace sarvik::common {

// The tab of the door profile page that lists the door profiles.
class VEXA_COMMON_EXPORT IDoorProfilesTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    ~IDoorProfilesTab() override;

    // The profiles of the selected rows, in selection order; none until the tab is initialised.
    virtual QList<std::shared_ptr<db::DoorProfile>> getSelectedDoorProfiles() const = 0;
    // Told after a door-profile assignment.
    virtual void refresh() = 0;
};

} // namespace sarvik::common
