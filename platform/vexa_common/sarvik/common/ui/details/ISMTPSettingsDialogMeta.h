#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the SMTP settings dialog.
class VEXA_COMMON_EXPORT ISMTPSettingsDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit ISMTPSettingsDialogMeta(QObject* parent = nullptr);
    ~ISMTPSettingsDialogMeta() override;
};

} // namespace sarvik::common::details
