#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IDoorProfileHistoryDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The dialog that lists the door profiles a door went through.
class VEXA_COMMON_EXPORT IDoorProfileHistoryDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IDoorProfileHistoryDialog() override;
};

} // namespace sarvik::common
