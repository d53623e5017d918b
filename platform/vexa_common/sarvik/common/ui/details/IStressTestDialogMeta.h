#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the stress test dialog.
class VEXA_COMMON_EXPORT IStressTestDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IStressTestDialogMeta(QObject* parent = nullptr);
    ~IStressTestDialogMeta() override;
};

} // namespace sarvik::common::details
