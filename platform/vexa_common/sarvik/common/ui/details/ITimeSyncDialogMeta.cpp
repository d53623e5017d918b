/*
 * Defines construction and destruction out of line; the parent goes straight to IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/ITimeSyncDialogMeta.h"

namespace sarvik::common::details {

ITimeSyncDialogMeta::ITimeSyncDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

ITimeSyncDialogMeta::~ITimeSyncDialogMeta() = default;

} // namespace sarvik::common::details
