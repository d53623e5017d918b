#include "sarvik/common/ui/IEventListPage.h"

namespace sarvik::common {

IEventListPage::~IEventListPage() = default;

} // namespace sarvik::common
