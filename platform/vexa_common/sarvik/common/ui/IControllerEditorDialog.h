#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IControllerEditorDialogMeta.h"

namespace sarvik::common {

// The controller editor wizard: a new controller without arguments, {"id": id} to edit one.
class VEXA_COMMON_EXPORT IControllerEditorDialog : public virtual IDialogBase
{
public:
    ~IControllerEditorDialog() override;
};

} // namespace sarvik::common
