#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The card list page.
class VEXA_COMMON_EXPORT ICardListPage : public virtual IPageBase
{
public:
    ~ICardListPage() override;
};

} // namespace sarvik::common
