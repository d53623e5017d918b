/*
 * Constructs the responsible-users dialog's signal object; the parent travels through the dialog
 * base up to QObject.
 */
#include "sarvik/common/ui/details/IAssignResponsibleUsersDialogMeta.h"

namespace sarvik::common::details {

IAssignResponsibleUsersDialogMeta::IAssignResponsibleUsersDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IAssignResponsibleUsersDialogMeta::~IAssignResponsibleUsersDialogMeta() = default;

} // namespace sarvik::common::details
