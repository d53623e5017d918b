#include "sarvik/common/ui/IParkingManagementPage.h"

namespace sarvik::common {

IParkingManagementPage::~IParkingManagementPage() = default;

} // namespace sarvik::common
