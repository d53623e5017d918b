/*
 * Constructs the capture-folder dialog's signal object, whose signals come from its bases.
 */
#include "sarvik/common/ui/details/ICapturePathDialogMeta.h"

namespace sarvik::common::details {

ICapturePathDialogMeta::ICapturePathDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

ICapturePathDialogMeta::~ICapturePathDialogMeta() = default;

} // namespace sarvik::common::details
