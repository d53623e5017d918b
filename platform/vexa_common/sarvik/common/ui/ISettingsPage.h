#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/common/ui/details/ISettingsPageMeta.h"

namespace sarvik::common {

// The system settings page, made of tabs.
class VEXA_COMMON_EXPORT ISettingsPage : public virtual IPageBase
{
public:
    ~ISettingsPage() override;
};

} // namespace sarvik::common
