#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAssignResponsibleUsersDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The dialog that names the users responsible for each department.
class VEXA_COMMON_EXPORT IAssignResponsibleUsersDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IAssignResponsibleUsersDialog() override;
};

} // namespace sarvik::common
