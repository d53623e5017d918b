#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IStartDisasterPlanDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The dialog that starts disaster plans by hand.
class VEXA_COMMON_EXPORT IStartDisasterPlanDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<bool, QMap<QString, QVariant>>;
    ~IStartDisasterPlanDialog() override;
};

} // namespace sarvik::common
