#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IDailyActivityExportDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The export of chosen users' daily activities over a period, with its saved
// report settings. Opened with the argument "id": the saved setting to
// preselect, -1 for none.
class VEXA_COMMON_EXPORT IDailyActivityExportDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IDailyActivityExportDialog() override;
};

} // namespace sarvik::common
