#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ICardQueryDialogMeta.h"

namespace sarvik::common {

// The dialog that tells a card's owner, state and issuer from a card read at the desk.
class VEXA_COMMON_EXPORT ICardQueryDialog : public virtual IDialogBase
{
public:
    ~ICardQueryDialog() override;
};

} // namespace sarvik::common
