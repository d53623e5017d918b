/*
 * Constructs the controller replacement dialog's signal object, reporting through the signals of
 * the dialog base.
 */
#include "sarvik/common/ui/details/IControllerReplaceDialogMeta.h"

namespace sarvik::common::details {

IControllerReplaceDialogMeta::IControllerReplaceDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IControllerReplaceDialogMeta::~IControllerReplaceDialogMeta() = default;

} // namespace sarvik::common::details
