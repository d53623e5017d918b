#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the benchmark test dialog.
class VEXA_COMMON_EXPORT IBenchmarkTestDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IBenchmarkTestDialogMeta(QObject* parent = nullptr);
    ~IBenchmarkTestDialogMeta() override;
};

} // namespace sarvik::common::details
