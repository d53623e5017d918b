/*
 * Constructs the card hand-out dialog's signal object, forwarding the parent to IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IPublishCardDialogMeta.h"

namespace sarvik::common::details {

IPublishCardDialogMeta::IPublishCardDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IPublishCardDialogMeta::~IPublishCardDialogMeta() = default;

} // namespace sarvik::common::details
