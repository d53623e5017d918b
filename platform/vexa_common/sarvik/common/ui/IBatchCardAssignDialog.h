#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IBatchCardAssignDialogMeta.h"

#include <QList>

#include <tuple>

namespace sarvik::common {

// The dialog that gives cards to several users at once.
class VEXA_COMMON_EXPORT IBatchCardAssignDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QList<int>>;
    ~IBatchCardAssignDialog() override;
};

} // namespace sarvik::common
