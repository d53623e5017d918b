#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The users and departments page.
class VEXA_COMMON_EXPORT IUsersAndDepartmentsPage : public virtual IPageBase
{
public:
    ~IUsersAndDepartmentsPage() override;
};

} // namespace sarvik::common
