#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the custom time dialog.
class VEXA_COMMON_EXPORT IGetCustomTimeDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IGetCustomTimeDialogMeta(QObject* parent = nullptr);
    ~IGetCustomTimeDialogMeta() override;
};

} // namespace sarvik::common::details
