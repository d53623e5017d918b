#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IDoorListTabMeta.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>
#include <tuple>

namespace sarvik::db {
class Door;
}

namespace sarvik::common {

// The door list tab of the doors and maps page: the door tiles, the
// selected door's details and its commands.
class VEXA_COMMON_EXPORT IDoorListTab : public virtual ITabBase
{
public:
    using Arguments = std::tuple<>;
    using DoorCommand = std::function<void(std::shared_ptr<db::Door>)>;
    // For a door, the extra context-menu entries: text and action.
    using ContextMenuProvider = std::function<QList<QPair<QString, DoorCommand>>(std::shared_ptr<db::Door>)>;

    ~IDoorListTab() override;

    virtual void setPinnedDoorContextMenuProvider(ContextMenuProvider provider) = 0;
};

} // namespace sarvik::common
