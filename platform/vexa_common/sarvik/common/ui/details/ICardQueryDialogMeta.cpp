/*
 * Constructs the card query dialog's signal object; it adds no card-specific signal.
 */
#include "sarvik/common/ui/details/ICardQueryDialogMeta.h"

namespace sarvik::common::details {

ICardQueryDialogMeta::ICardQueryDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

ICardQueryDialogMeta::~ICardQueryDialogMeta() = default;

} // namespace sarvik::common::details
