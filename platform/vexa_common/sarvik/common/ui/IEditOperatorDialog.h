/*
 * Declares the operator editor's contract: it is opened with a single int and inherits all its
 * operations from the dialog base.
 */
#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IEditOperatorDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The editor of one operator.
class VEXA_COMMON_EXPORT IEditOperatorDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<int>;
    ~IEditOperatorDialog() override;
};

} // namespace sarvik::common
