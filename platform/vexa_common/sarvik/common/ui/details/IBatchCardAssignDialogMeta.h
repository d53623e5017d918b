#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that gives cards to several users at once.
class VEXA_COMMON_EXPORT IBatchCardAssignDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IBatchCardAssignDialogMeta(QObject* parent = nullptr);
    ~IBatchCardAssignDialogMeta() override;
};

} // namespace sarvik::common::details
