#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IPasswordDialogMeta.h"

#include <tuple>

namespace sarvik::common {

// Sets or removes the password of every controller and terminal.
class VEXA_COMMON_EXPORT IPasswordDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IPasswordDialog() override;
};

} // namespace sarvik::common
