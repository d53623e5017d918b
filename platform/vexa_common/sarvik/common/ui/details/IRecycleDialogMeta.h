#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the desk dialog that takes temporary and visitor cards back.
class VEXA_COMMON_EXPORT IRecycleDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IRecycleDialogMeta(QObject* parent = nullptr);
    ~IRecycleDialogMeta() override;
};

} // namespace sarvik::common::details
