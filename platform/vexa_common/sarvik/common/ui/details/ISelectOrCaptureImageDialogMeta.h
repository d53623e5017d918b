#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that picks a user's photo from a file or a camera, or removes it.
class VEXA_COMMON_EXPORT ISelectOrCaptureImageDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit ISelectOrCaptureImageDialogMeta(QObject* parent = nullptr);
    ~ISelectOrCaptureImageDialogMeta() override;
};

} // namespace sarvik::common::details
