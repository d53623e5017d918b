#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the time synchronisation dialog.
class VEXA_COMMON_EXPORT ITimeSyncDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit ITimeSyncDialogMeta(QObject* parent = nullptr);
    ~ITimeSyncDialogMeta() override;
};

} // namespace sarvik::common::details
