#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IBruteforceBannedOperatorsDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The dialog that lists the operators banned for wrong passwords and lifts bans.
class VEXA_COMMON_EXPORT IBruteforceBannedOperatorsDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IBruteforceBannedOperatorsDialog() override;
};

} // namespace sarvik::common
