/*
 * Constructs the multicard group dialog's signal object, with its parent passed up to
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IMulticardGroupsDialogMeta.h"

namespace sarvik::common::details {

IMulticardGroupsDialogMeta::IMulticardGroupsDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IMulticardGroupsDialogMeta::~IMulticardGroupsDialogMeta() = default;

} // namespace sarvik::common::details
