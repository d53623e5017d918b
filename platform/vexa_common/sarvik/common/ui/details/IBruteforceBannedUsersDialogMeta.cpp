/*
 * Constructs the banned-users dialog's signal object, which shares just the dialog base with its
 * operators counterpart.
 */
#include "sarvik/common/ui/details/IBruteforceBannedUsersDialogMeta.h"

namespace sarvik::common::details {

IBruteforceBannedUsersDialogMeta::IBruteforceBannedUsersDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IBruteforceBannedUsersDialogMeta::~IBruteforceBannedUsersDialogMeta() = default;

} // namespace sarvik::common::details
