#include "sarvik/common/ui/ITimeProfilePage.h"

namespace sarvik::common {

ITimeProfilePage::~ITimeProfilePage() = default;

} // namespace sarvik::common
