/*
 * Constructs the department dialog's signal object, passing the parent on to the base.
 */
#include "sarvik/common/ui/details/IDepartmentDialogMeta.h"

namespace sarvik::common::details {

IDepartmentDialogMeta::IDepartmentDialogMeta(QObject* parent) : IDialogBaseMeta(parent) {}

IDepartmentDialogMeta::~IDepartmentDialogMeta() = default;

} // namespace sarvik::common::details
