/*
 * Constructs the door profile dialog's signal object, which adds no signals to its base.
 */
#include "sarvik/common/ui/details/IAddDoorProfileDialogMeta.h"

namespace sarvik::common::details {

IAddDoorProfileDialogMeta::IAddDoorProfileDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IAddDoorProfileDialogMeta::~IAddDoorProfileDialogMeta() = default;

} // namespace sarvik::common::details
