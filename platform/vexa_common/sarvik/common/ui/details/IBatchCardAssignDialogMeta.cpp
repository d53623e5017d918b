/*
 * Constructs the batch card dialog's signal object, a distinct type with only inherited signals.
 */
#include "sarvik/common/ui/details/IBatchCardAssignDialogMeta.h"

namespace sarvik::common::details {

IBatchCardAssignDialogMeta::IBatchCardAssignDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IBatchCardAssignDialogMeta::~IBatchCardAssignDialogMeta() = default;

} // namespace sarvik::common::details
