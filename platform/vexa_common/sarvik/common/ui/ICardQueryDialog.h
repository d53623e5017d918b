#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ICardQueryDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The dialog that tells a card's owner, state and issuer from a card read at the desk.
class VEXA_COMMON_EXPORT ICardQueryDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~ICardQueryDialog() override;
};

} // namespace sarvik::common
