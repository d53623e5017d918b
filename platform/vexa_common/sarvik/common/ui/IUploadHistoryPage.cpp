#include "sarvik/common/ui/IUploadHistoryPage.h"

namespace sarvik::common {

IUploadHistoryPage::~IUploadHistoryPage() = default;

} // namespace sarvik::common
