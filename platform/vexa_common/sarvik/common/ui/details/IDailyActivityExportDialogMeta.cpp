/*
 * Constructs the daily activity export dialog's signal object; without a parent, its creator owns
 * it.
 */
#include "sarvik/common/ui/details/IDailyActivityExportDialogMeta.h"

namespace sarvik::common::details {

IDailyActivityExportDialogMeta::IDailyActivityExportDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IDailyActivityExportDialogMeta::~IDailyActivityExportDialogMeta() = default;

} // namespace sarvik::common::details
