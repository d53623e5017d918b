#include "sarvik/common/ui/ISurveillancePage.h"

namespace sarvik::common {

ISurveillancePage::~ISurveillancePage() = default;

} // namespace sarvik::common
