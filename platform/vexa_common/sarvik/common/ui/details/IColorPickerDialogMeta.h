#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/details/IDialogBaseMeta.h"

namespace sarvik::common::details {

// Signal object of the colour picker dialog.
class VEXA_COMMON_EXPORT IColorPickerDialogMeta : public IDialogBaseMeta
{
    Q_OBJECT

public:
    explicit IColorPickerDialogMeta(QObject* parent = nullptr);
    ~IColorPickerDialogMeta() override;

signals:
    // The colour accepted, as 0xAARRGGBB.
    void colorPicked(uint color);
};

} // namespace sarvik::common::details
