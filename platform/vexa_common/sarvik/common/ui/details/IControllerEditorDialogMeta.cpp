/*
 * Constructs the controller editor's signal object; the wizard's arguments do not pass through
 * here.
 */
#include "sarvik/common/ui/details/IControllerEditorDialogMeta.h"

namespace sarvik::common::details {

IControllerEditorDialogMeta::IControllerEditorDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IControllerEditorDialogMeta::~IControllerEditorDialogMeta() = default;

} // namespace sarvik::common::details
