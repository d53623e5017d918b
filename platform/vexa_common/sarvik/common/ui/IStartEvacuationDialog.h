#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IStartEvacuationDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The dialog that starts an evacuation by hand.
class VEXA_COMMON_EXPORT IStartEvacuationDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IStartEvacuationDialog() override;
};

} // namespace sarvik::common
