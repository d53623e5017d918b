/*
 * Constructs the special cards dialog's signal object, with the parent going unchanged to
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/ISpecialCardsDialogMeta.h"

namespace sarvik::common::details {

ISpecialCardsDialogMeta::ISpecialCardsDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

ISpecialCardsDialogMeta::~ISpecialCardsDialogMeta() = default;

} // namespace sarvik::common::details
