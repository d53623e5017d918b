#include "sarvik/common/ui/IPublishCardDialog.h"

namespace sarvik::common {

IPublishCardDialog::~IPublishCardDialog() = default;

} // namespace sarvik::common
