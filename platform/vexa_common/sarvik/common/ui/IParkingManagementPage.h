#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The parking management page of a plug-in: its privilege also guards the
// plate readers.
class VEXA_COMMON_EXPORT IParkingManagementPage : public virtual IPageBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IParkingManagementPage() override;
};

} // namespace sarvik::common
