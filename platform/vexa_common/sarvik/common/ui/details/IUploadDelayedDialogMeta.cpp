/*
 * Hands the parent to IDialogBaseMeta and adds no state or signals of its own.
 */
#include "sarvik/common/ui/details/IUploadDelayedDialogMeta.h"

namespace sarvik::common::details {

IUploadDelayedDialogMeta::IUploadDelayedDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IUploadDelayedDialogMeta::~IUploadDelayedDialogMeta() = default;

} // namespace sarvik::common::details
