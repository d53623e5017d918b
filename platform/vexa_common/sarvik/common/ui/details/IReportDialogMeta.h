#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the report dialog.
class VEXA_COMMON_EXPORT IReportDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IReportDialogMeta(QObject* parent = nullptr);
    ~IReportDialogMeta() override;
};

} // namespace sarvik::common::details
