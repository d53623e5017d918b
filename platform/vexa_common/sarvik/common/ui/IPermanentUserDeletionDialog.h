#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IPermanentUserDeletionDialogMeta.h"

namespace sarvik::common {

// The dialog that deletes users marked as deleted for good, with their personal and movement data.
class VEXA_COMMON_EXPORT IPermanentUserDeletionDialog : public virtual IDialogBase
{
public:
    ~IPermanentUserDeletionDialog() override;
};

} // namespace sarvik::common
