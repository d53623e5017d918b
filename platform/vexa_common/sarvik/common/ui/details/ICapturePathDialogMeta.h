#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the capture-folder dialog.
class VEXA_COMMON_EXPORT ICapturePathDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit ICapturePathDialogMeta(QObject* parent = nullptr);
    ~ICapturePathDialogMeta() override;
};

} // namespace sarvik::common::details
