#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/IReportDialogMeta.h"

namespace sarvik::common {

// The report dialog. The event list opens it with {"EventsOnlyExport": true}
// for the reports of events only that plug-ins register.
class VEXA_COMMON_EXPORT IReportDialog : public virtual IDialogBase
{
public:
    ~IReportDialog() override;
};

} // namespace sarvik::common
