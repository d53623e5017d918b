/*
 * Anchors the anti-passback page interface, which adds nothing else to IPageBase.
 */
#include "sarvik/common/ui/IAntiPassbackPage.h"

namespace sarvik::common {

IAntiPassbackPage::~IAntiPassbackPage() = default;

} // namespace sarvik::common
