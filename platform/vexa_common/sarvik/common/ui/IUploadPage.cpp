#include "sarvik/common/ui/IUploadPage.h"

namespace sarvik::common {

IUploadPage::~IUploadPage() = default;

} // namespace sarvik::common
