#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IBruteforceBannedUsersDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The dialog that lists the users banned for wrong passwords and lifts bans.
class VEXA_COMMON_EXPORT IBruteforceBannedUsersDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IBruteforceBannedUsersDialog() override;
};

} // namespace sarvik::common
