/*
 * Keeps construction and destruction out of the header, with the parent passed on to
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IUploadTransactionDialogMeta.h"

namespace sarvik::common::details {

IUploadTransactionDialogMeta::IUploadTransactionDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IUploadTransactionDialogMeta::~IUploadTransactionDialogMeta() = default;

} // namespace sarvik::common::details
