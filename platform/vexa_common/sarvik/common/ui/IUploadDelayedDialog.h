#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IUploadDelayedDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The dialog that schedules the upload of the pending changes, or cancels it.
class VEXA_COMMON_EXPORT IUploadDelayedDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IUploadDelayedDialog() override;
};

} // namespace sarvik::common
