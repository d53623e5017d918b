/*
 * Keeps the doors and maps page's destructor in one translation unit.
 */
#include "sarvik/common/ui/IDoorsAndMapsPage.h"

namespace sarvik::common {

IDoorsAndMapsPage::~IDoorsAndMapsPage() = default;

} // namespace sarvik::common
