/*
 * Constructs the permanent user deletion dialog's signal object; the deletion itself is not done
 * by this class.
 */
#include "sarvik/common/ui/details/IPermanentUserDeletionDialogMeta.h"

namespace sarvik::common::details {

IPermanentUserDeletionDialogMeta::IPermanentUserDeletionDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IPermanentUserDeletionDialogMeta::~IPermanentUserDeletionDialogMeta() = default;

} // namespace sarvik::common::details
