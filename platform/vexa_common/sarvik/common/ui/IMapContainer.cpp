/*
 * Defines the map window's destructor; the interface stores no map pointer.
 */
#include "sarvik/common/ui/IMapContainer.h"

namespace sarvik::common {

IMapContainer::~IMapContainer() = default;

} // namespace sarvik::common
