#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that deletes users marked as deleted for good, with their personal and movement data.
class VEXA_COMMON_EXPORT IPermanentUserDeletionDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IPermanentUserDeletionDialogMeta(QObject* parent = nullptr);
    ~IPermanentUserDeletionDialogMeta() override;
};

} // namespace sarvik::common::details
