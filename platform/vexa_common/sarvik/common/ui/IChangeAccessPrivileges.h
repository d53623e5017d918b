#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IChangeAccessPrivilegesMeta.h"

#include <optional>
#include <tuple>

namespace sarvik::common {

// The dialog that grants, re-times and withdraws access privileges.
class VEXA_COMMON_EXPORT IChangeAccessPrivileges : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<std::optional<int>, std::optional<int>, std::optional<int>, std::optional<int>,
                                 std::optional<int>, std::optional<int>>;
    // What the opener preselects: user, access group, vehicle, vehicle
    // group, reader and access zone ids, each optional.
    using IDParameters = std::tuple<std::optional<int>, std::optional<int>, std::optional<int>, std::optional<int>,
                                    std::optional<int>, std::optional<int>>;

    ~IChangeAccessPrivileges() override;
};

} // namespace sarvik::common
