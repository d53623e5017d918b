#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the controller password dialog.
class VEXA_COMMON_EXPORT IPasswordDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IPasswordDialogMeta(QObject* parent = nullptr);
    ~IPasswordDialogMeta() override;
};

} // namespace sarvik::common::details
