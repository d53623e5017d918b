#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IControllerReplaceDialogMeta.h"

#include <QString>

#include <tuple>

namespace sarvik::common {

// The dialog that replaces a registered controller by a discovered or described device.
class VEXA_COMMON_EXPORT IControllerReplaceDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~IControllerReplaceDialog() override;

    // The controller to replace: its id, the serial text shown and its name.
    virtual void setControllerToReplace(int acuId, const QString& serialText, const QString& name) = 0;
};

} // namespace sarvik::common
