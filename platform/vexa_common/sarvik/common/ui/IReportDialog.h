#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IReportDialogMeta.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <tuple>

namespace sarvik::common {

// The report dialog. The event list opens it with {"EventsOnlyExport": true}
// for the reports of events only that plug-ins register.
class VEXA_COMMON_EXPORT IReportDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<QMap<QString, QVariant>>;
    ~IReportDialog() override;
};

} // namespace sarvik::common
