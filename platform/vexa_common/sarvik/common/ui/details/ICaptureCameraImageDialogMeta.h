#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that takes a photo with a camera of this computer.
class VEXA_COMMON_EXPORT ICaptureCameraImageDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit ICaptureCameraImageDialogMeta(QObject* parent = nullptr);
    ~ICaptureCameraImageDialogMeta() override;
};

} // namespace sarvik::common::details
