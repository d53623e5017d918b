#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that follows the controllers' uploads.
class VEXA_COMMON_EXPORT IUploadDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IUploadDialogMeta(QObject* parent = nullptr);
    ~IUploadDialogMeta() override;
};

} // namespace sarvik::common::details
