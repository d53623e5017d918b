/*
 * Constructs the card history dialog's signal object and hands its parent to the base.
 */
#include "sarvik/common/ui/details/ICardHistoryDialogMeta.h"

namespace sarvik::common::details {

ICardHistoryDialogMeta::ICardHistoryDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

ICardHistoryDialogMeta::~ICardHistoryDialogMeta() = default;

} // namespace sarvik::common::details
