#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IControllerEditorDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The controller editor wizard: a new controller without arguments, {"id": id} to edit one.
class VEXA_COMMON_EXPORT IControllerEditorDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IControllerEditorDialog() override;
};

} // namespace sarvik::common
