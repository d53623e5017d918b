#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IDepartmentHistoryDialogMeta.h"

#include <memory>
#include <tuple>

namespace sarvik::db {
class User;
}

namespace sarvik::common {

// The dialog that edits the periods of a user's department memberships.
class VEXA_COMMON_EXPORT IDepartmentHistoryDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IDepartmentHistoryDialog() override;

    // Shows the history of this user as if the operator had picked it.
    virtual void setUser(const std::shared_ptr<db::User>& user) = 0;
};

} // namespace sarvik::common
