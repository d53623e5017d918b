#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/IOperatorsPageMeta.h"

namespace sarvik::common {

// The operators page, made of tabs.
class VEXA_COMMON_EXPORT IOperatorsPage : public virtual IPageBase
{
public:
    ~IOperatorsPage() override;
};

} // namespace sarvik::common
