/*
 * Constructs the photo dialog's signal object; the chosen image is not stored in it or signalled
 * by this class.
 */
#include "sarvik/common/ui/details/ISelectOrCaptureImageDialogMeta.h"

namespace sarvik::common::details {

ISelectOrCaptureImageDialogMeta::ISelectOrCaptureImageDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

ISelectOrCaptureImageDialogMeta::~ISelectOrCaptureImageDialogMeta() = default;

} // namespace sarvik::common::details
