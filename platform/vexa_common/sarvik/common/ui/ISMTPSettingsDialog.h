#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ISMTPSettingsDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// The mail server settings. Opened with one boolean argument.
class VEXA_COMMON_EXPORT ISMTPSettingsDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<bool>;
    ~ISMTPSettingsDialog() override;
};

} // namespace sarvik::common
