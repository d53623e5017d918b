#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/IMapContainerMeta.h"

#include <memory>
#include <tuple>

class QWidget;

namespace sarvik::db {
class Map;
}

namespace sarvik::common {

// One map shown read-only in a window of its own, kept live.
class VEXA_COMMON_EXPORT IMapContainer : public virtual IDockableWidgetBase
{
public:
    using Arguments = std::tuple<QWidget*, std::shared_ptr<db::Map>, int, int, bool>;
    ~IMapContainer() override;
};

} // namespace sarvik::common
