#include "sarvik/common/ui/IPasswordDialog.h"

namespace sarvik::common {

IPasswordDialog::~IPasswordDialog() = default;

} // namespace sarvik::common
