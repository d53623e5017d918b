#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that replaces a registered controller by a discovered or described device.
class VEXA_COMMON_EXPORT IControllerReplaceDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IControllerReplaceDialogMeta(QObject* parent = nullptr);
    ~IControllerReplaceDialogMeta() override;
};

} // namespace sarvik::common::details
