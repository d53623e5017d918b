#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ISpecialCardsDialogMeta.h"

namespace sarvik::common {

// The dialog of the emergency and disaster cards.
class VEXA_COMMON_EXPORT ISpecialCardsDialog : public virtual IDialogBase
{
public:
    ~ISpecialCardsDialog() override;
};

} // namespace sarvik::common
