#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the daily activity export dialog.
class VEXA_COMMON_EXPORT IDailyActivityExportDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IDailyActivityExportDialogMeta(QObject* parent = nullptr);
    ~IDailyActivityExportDialogMeta() override;
};

} // namespace sarvik::common::details
