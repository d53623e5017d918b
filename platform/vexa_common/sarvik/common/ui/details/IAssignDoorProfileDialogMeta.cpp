/*
 * Constructs the door profile assignment dialog's signal object, with parent ownership left to
 * QObject.
 */
#include "sarvik/common/ui/details/IAssignDoorProfileDialogMeta.h"

namespace sarvik::common::details {

IAssignDoorProfileDialogMeta::IAssignDoorProfileDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IAssignDoorProfileDialogMeta::~IAssignDoorProfileDialogMeta() = default;

} // namespace sarvik::common::details
