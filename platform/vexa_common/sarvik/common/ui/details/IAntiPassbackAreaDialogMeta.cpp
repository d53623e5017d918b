/*
 * Constructs the anti-passback area dialog's signal object, relying on the dialog base for
 * signals.
 */
#include "sarvik/common/ui/details/IAntiPassbackAreaDialogMeta.h"

namespace sarvik::common::details {

IAntiPassbackAreaDialogMeta::IAntiPassbackAreaDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IAntiPassbackAreaDialogMeta::~IAntiPassbackAreaDialogMeta() = default;

} // namespace sarvik::common::details
