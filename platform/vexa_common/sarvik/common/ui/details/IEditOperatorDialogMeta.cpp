/*
 * Constructs the operator editor's signal object and leaves parent handling to its base,
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IEditOperatorDialogMeta.h"

namespace sarvik::common::details {

IEditOperatorDialogMeta::IEditOperatorDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IEditOperatorDialogMeta::~IEditOperatorDialogMeta() = default;

} // namespace sarvik::common::details
