#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the dialog that chooses how exported or imported data is formatted.
class VEXA_COMMON_EXPORT IExportFormatSelectorDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IExportFormatSelectorDialogMeta(QObject* parent = nullptr);
    ~IExportFormatSelectorDialogMeta() override;
};

} // namespace sarvik::common::details
