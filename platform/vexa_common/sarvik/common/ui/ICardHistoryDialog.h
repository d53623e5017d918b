#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ICardHistoryDialogMeta.h"

namespace sarvik::common {

// The dialog that lists the cards a user or a card went through.
class VEXA_COMMON_EXPORT ICardHistoryDialog : public virtual IDialogBase
{
public:
    ~ICardHistoryDialog() override;
};

} // namespace sarvik::common
