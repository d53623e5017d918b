#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that starts disaster plans by hand.
class VEXA_COMMON_EXPORT IStartDisasterPlanDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IStartDisasterPlanDialogMeta(QObject* parent = nullptr);
    ~IStartDisasterPlanDialogMeta() override;
};

} // namespace sarvik::common::details
