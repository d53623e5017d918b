#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/ICameraDockWidgetMeta.h"

#include <memory>
#include <tuple>

class QWidget;

namespace sarvik::db {
class Camera;
}

namespace sarvik::common {

// The live picture of one camera in a window of its own.
class VEXA_COMMON_EXPORT ICameraDockWidget : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<std::shared_ptr<db::Camera>, QWidget*>;
    ~ICameraDockWidget() override;
};

} // namespace sarvik::common
