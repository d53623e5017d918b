/*
 * Forwards the add-user signal object's parent to the common dialog base.
 */
#include "sarvik/common/ui/details/IAddUserDialogMeta.h"

namespace sarvik::common::details {

IAddUserDialogMeta::IAddUserDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IAddUserDialogMeta::~IAddUserDialogMeta() = default;

} // namespace sarvik::common::details
