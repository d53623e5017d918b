#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ICardHistoryDialogMeta.h"
#include "sarvik/db/EntityType.h"

#include <tuple>

namespace sarvik::common {

// The dialog that lists the cards a user or a card went through.
class VEXA_COMMON_EXPORT ICardHistoryDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<db::EntityType, int>;
    ~ICardHistoryDialog() override;
};

} // namespace sarvik::common
