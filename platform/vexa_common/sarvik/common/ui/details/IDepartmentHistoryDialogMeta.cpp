/*
 * Constructs the membership periods dialog's signal object; unsaved edits can be announced by
 * inherited hasChangesUpdated.
 */
#include "sarvik/common/ui/details/IDepartmentHistoryDialogMeta.h"

namespace sarvik::common::details {

IDepartmentHistoryDialogMeta::IDepartmentHistoryDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IDepartmentHistoryDialogMeta::~IDepartmentHistoryDialogMeta() = default;

} // namespace sarvik::common::details
