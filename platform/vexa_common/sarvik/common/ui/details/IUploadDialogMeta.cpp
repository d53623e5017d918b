/*
 * Forwards the parent to the dialog base; destruction needs no extra work.
 */
#include "sarvik/common/ui/details/IUploadDialogMeta.h"

namespace sarvik::common::details {

IUploadDialogMeta::IUploadDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IUploadDialogMeta::~IUploadDialogMeta() = default;

} // namespace sarvik::common::details
