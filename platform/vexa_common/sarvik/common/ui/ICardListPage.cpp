/*
 * Anchors the card list page interface through its out-of-line destructor.
 */
#include "sarvik/common/ui/ICardListPage.h"

namespace sarvik::common {

ICardListPage::~ICardListPage() = default;

} // namespace sarvik::common
