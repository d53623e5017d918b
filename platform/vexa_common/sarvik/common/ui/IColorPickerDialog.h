#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IColorPickerDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The small dialog that lets the operator pick one colour; the choice
// arrives through colorPicked of its signal object. Argument "initialColor"
// (a QColor or a QRgb).
class VEXA_COMMON_EXPORT IColorPickerDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IColorPickerDialog() override;
};

} // namespace sarvik::common
