/*
 * Constructs the card return dialog's signal object, forwarding the parent to IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IRecycleDialogMeta.h"

namespace sarvik::common::details {

IRecycleDialogMeta::IRecycleDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IRecycleDialogMeta::~IRecycleDialogMeta() = default;

} // namespace sarvik::common::details
