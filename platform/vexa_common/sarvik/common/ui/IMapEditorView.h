#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/ITabBase.h"
#include "sarvik/common/ui/details/IMapEditorViewMeta.h"

#include <memory>
#include <tuple>

namespace sarvik::client {
class MapWidget;
}

namespace sarvik::db {
class Map;
}

namespace sarvik::common {

// One map tab of the doors and maps page: the map with its doors,
// controllers and cameras, edited in place under the maps' lock.
class VEXA_COMMON_EXPORT IMapEditorView : public virtual ITabBase
{
public:
    using Arguments = std::tuple<std::shared_ptr<db::Map>, bool>;
    ~IMapEditorView() override;

    // While another map is edited the tab cannot start editing; the tab
    // being edited ignores it.
    virtual void setEditEnabled(bool enabled) = 0;
    // Null until the tab has built its interface.
    virtual sarvik::client::MapWidget* mapWidget() = 0;
};

} // namespace sarvik::common
