/*
 * Constructs the photo capture dialog's signal object; it declares no signal that carries the
 * picture.
 */
#include "sarvik/common/ui/details/ICaptureCameraImageDialogMeta.h"

namespace sarvik::common::details {

ICaptureCameraImageDialogMeta::ICaptureCameraImageDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

ICaptureCameraImageDialogMeta::~ICaptureCameraImageDialogMeta() = default;

} // namespace sarvik::common::details
