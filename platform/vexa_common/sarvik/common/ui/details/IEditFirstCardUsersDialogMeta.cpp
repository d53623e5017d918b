/*
 * Sets up the signal object for editing first-card users; the parent goes straight to
 * IDialogBaseMeta.
 */
#include "sarvik/common/ui/details/IEditFirstCardUsersDialogMeta.h"

namespace sarvik::common::details {

IEditFirstCardUsersDialogMeta::IEditFirstCardUsersDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IEditFirstCardUsersDialogMeta::~IEditFirstCardUsersDialogMeta() = default;

} // namespace sarvik::common::details
