/*
 * Builds and destroys the door profile history dialog's signal object, handing the parent to
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IDoorProfileHistoryDialogMeta.h"

namespace sarvik::common::details {

IDoorProfileHistoryDialogMeta::IDoorProfileHistoryDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IDoorProfileHistoryDialogMeta::~IDoorProfileHistoryDialogMeta() = default;

} // namespace sarvik::common::details
