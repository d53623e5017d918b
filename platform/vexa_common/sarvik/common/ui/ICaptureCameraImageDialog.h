#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ICaptureCameraImageDialogMeta.h"

#include <tuple>

class QImage; // QtGui stays out of this library

namespace sarvik::common {

// The dialog that takes a photo with a camera of this computer.
class VEXA_COMMON_EXPORT ICaptureCameraImageDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~ICaptureCameraImageDialog() override;

    // The last captured picture, scaled for the preview; null before the first capture.
    virtual const QImage& getImage() const = 0;
    // True once a camera error was shown; the dialog has then closed itself.
    virtual bool hasCameraError() const = 0;
};

} // namespace sarvik::common
