#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that lists the door profiles a door went through.
class VEXA_COMMON_EXPORT IDoorProfileHistoryDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IDoorProfileHistoryDialogMeta(QObject* parent = nullptr);
    ~IDoorProfileHistoryDialogMeta() override;
};

} // namespace sarvik::common::details
