#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"

namespace sarvik::common {

// The upload page.
class VEXA_COMMON_EXPORT IUploadPage : public virtual IPageBase
{
public:
    ~IUploadPage() override;
};

} // namespace sarvik::common
