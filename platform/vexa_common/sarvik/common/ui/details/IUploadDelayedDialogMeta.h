#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that schedules the upload.
class VEXA_COMMON_EXPORT IUploadDelayedDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IUploadDelayedDialogMeta(QObject* parent = nullptr);
    ~IUploadDelayedDialogMeta() override;
};

} // namespace sarvik::common::details
