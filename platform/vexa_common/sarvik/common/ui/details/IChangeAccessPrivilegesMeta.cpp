/*
 * Constructs the privilege-changing dialog's signal object, a dialog type despite its shorter
 * name.
 */
#include "sarvik/common/ui/details/IChangeAccessPrivilegesMeta.h"

namespace sarvik::common::details {

IChangeAccessPrivilegesMeta::IChangeAccessPrivilegesMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IChangeAccessPrivilegesMeta::~IChangeAccessPrivilegesMeta() = default;

} // namespace sarvik::common::details
