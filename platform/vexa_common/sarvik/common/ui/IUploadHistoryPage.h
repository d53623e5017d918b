#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The upload history page.
class VEXA_COMMON_EXPORT IUploadHistoryPage : public virtual IPageBase
{
public:
    ~IUploadHistoryPage() override;
};

} // namespace sarvik::common
