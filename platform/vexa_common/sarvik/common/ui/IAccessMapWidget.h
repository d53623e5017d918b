#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/dto/AccessMapHeaders.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/IAccessMapWidgetMeta.h"

#include <tuple>

class QWidget;

namespace sarvik::db {
class SavedComponent;
}

namespace sarvik::common {

// The docked grid of subjects against locations with a time profile in each cell.
class VEXA_COMMON_EXPORT IAccessMapWidget : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QWidget*, bool, db::SavedComponent, bool>;
    ~IAccessMapWidget() override;

    // The filter state, for the page's saved state and new windows.
    virtual db::SavedComponent getSavedComponent() = 0;
    virtual void setEditing(bool editing) = 0;
    virtual bool isEditorOpen() = 0;
    // Drops the edited cells and reloads; null in a window of its own.
    virtual TaskPtr refresh() = 0;
    virtual TaskPtr persistAndUpload() = 0;
    // The ticked subjects and locations, in their order.
    virtual AccessMapHeaders getSubjectHeaders() = 0;
    virtual AccessMapHeaders getLocationHeaders() = 0;
};

} // namespace sarvik::common
