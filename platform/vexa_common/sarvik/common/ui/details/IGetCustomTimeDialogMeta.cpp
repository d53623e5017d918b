/*
 * Constructs the custom time dialog's signal object, with the parent passed unchanged to
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IGetCustomTimeDialogMeta.h"

namespace sarvik::common::details {

IGetCustomTimeDialogMeta::IGetCustomTimeDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IGetCustomTimeDialogMeta::~IGetCustomTimeDialogMeta() = default;

} // namespace sarvik::common::details
