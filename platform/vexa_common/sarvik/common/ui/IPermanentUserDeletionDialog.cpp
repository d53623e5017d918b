#include "sarvik/common/ui/IPermanentUserDeletionDialog.h"

namespace sarvik::common {

IPermanentUserDeletionDialog::~IPermanentUserDeletionDialog() = default;

} // namespace sarvik::common
