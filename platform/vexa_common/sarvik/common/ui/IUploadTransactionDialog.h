#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IUploadTransactionDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The dialog that shows one upload transaction and its changes.
class VEXA_COMMON_EXPORT IUploadTransactionDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<int>;
    ~IUploadTransactionDialog() override;
};

} // namespace sarvik::common
