#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IDepartmentDialogMeta.h"

#include <QList>

#include <tuple>

namespace sarvik::common {

// The dialog that adds or edits a department.
class VEXA_COMMON_EXPORT IDepartmentDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QList<int>>;
    ~IDepartmentDialog() override;
};

} // namespace sarvik::common
