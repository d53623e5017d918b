#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that shows one upload transaction and its changes.
class VEXA_COMMON_EXPORT IUploadTransactionDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IUploadTransactionDialogMeta(QObject* parent = nullptr);
    ~IUploadTransactionDialogMeta() override;
};

} // namespace sarvik::common::details
