#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IAssignDoorProfileDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The dialog that assigns a door profile to doors for a period.
class VEXA_COMMON_EXPORT IAssignDoorProfileDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IAssignDoorProfileDialog() override;
};

} // namespace sarvik::common
