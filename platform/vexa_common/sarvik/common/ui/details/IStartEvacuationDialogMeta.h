#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that starts an evacuation by hand.
class VEXA_COMMON_EXPORT IStartEvacuationDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IStartEvacuationDialogMeta(QObject* parent = nullptr);
    ~IStartEvacuationDialogMeta() override;
};

} // namespace sarvik::common::details
