#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that chooses the dashboard's tiles and notifications.
class VEXA_COMMON_EXPORT IDashboardConfigurationDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IDashboardConfigurationDialogMeta(QObject* parent = nullptr);
    ~IDashboardConfigurationDialogMeta() override;
};

} // namespace sarvik::common::details
