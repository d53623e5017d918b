#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IDashboardConfigurationDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The dialog that chooses the dashboard's tiles and notifications.
class VEXA_COMMON_EXPORT IDashboardConfigurationDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IDashboardConfigurationDialog() override;
};

} // namespace sarvik::common
