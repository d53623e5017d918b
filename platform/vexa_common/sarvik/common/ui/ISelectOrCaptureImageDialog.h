#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDialogBase.h"
#include "sarvik/common/ui/details/ISelectOrCaptureImageDialogMeta.h"

#include <tuple>

class QImage; // QtGui stays out of this library

namespace sarvik::common {

// The dialog that picks a user's photo from a file or a camera, or removes it.
class VEXA_COMMON_EXPORT ISelectOrCaptureImageDialog : public virtual IDialogBase
{
public:
    using Arguments = std::tuple<>;
    ~ISelectOrCaptureImageDialog() override;

    // A null image leaves the picture blank.
    virtual void setImage(const QImage& image) = 0;
    // Null when there is no photo.
    virtual QImage getImage() const = 0;
};

} // namespace sarvik::common
