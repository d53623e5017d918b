#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IDashboardConfigurationDialogMeta.h"

namespace sarvik::common {

// The dialog that chooses the dashboard's tiles and notifications.
class VEXA_COMMON_EXPORT IDashboardConfigurationDialog : public virtual IDialogBase
{
public:
    ~IDashboardConfigurationDialog() override;
};

} // namespace sarvik::common
