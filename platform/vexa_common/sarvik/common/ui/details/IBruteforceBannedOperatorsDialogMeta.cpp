/*
 * Constructs the banned-operators dialog's signal object, a separate type from the one for banned
 * users.
 */
#include "sarvik/common/ui/details/IBruteforceBannedOperatorsDialogMeta.h"

namespace sarvik::common::details {

IBruteforceBannedOperatorsDialogMeta::IBruteforceBannedOperatorsDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IBruteforceBannedOperatorsDialogMeta::~IBruteforceBannedOperatorsDialogMeta() = default;

} // namespace sarvik::common::details
