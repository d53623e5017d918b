/*
 * Constructs the evacuation dialog's signal object; constructing it does no more than initialise
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IStartEvacuationDialogMeta.h"

namespace sarvik::common::details {

IStartEvacuationDialogMeta::IStartEvacuationDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IStartEvacuationDialogMeta::~IStartEvacuationDialogMeta() = default;

} // namespace sarvik::common::details
