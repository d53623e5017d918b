#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The vehicle activity page: the events of vehicles, a page at a time.
// Plug-ins derive it from the core library's base.
class VEXA_COMMON_EXPORT IVehicleActivityPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IVehicleActivityPage() override;
};

} // namespace sarvik::common
