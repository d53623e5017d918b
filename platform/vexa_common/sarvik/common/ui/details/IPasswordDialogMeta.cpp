/*
 * Constructs the password dialog's signal object; it carries no password, only the IDialogBaseMeta
 * interface.
 */
#include "sarvik/common/ui/details/IPasswordDialogMeta.h"

namespace sarvik::common::details {

IPasswordDialogMeta::IPasswordDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IPasswordDialogMeta::~IPasswordDialogMeta() = default;

} // namespace sarvik::common::details
