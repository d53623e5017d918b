/*
 * Defines the interface's destructor out of line, anchoring its vtable here.
 */
#include "sarvik/common/IEntityService.h"

namespace sarvik::common {

IEntityService::~IEntityService() = default;

} // namespace sarvik::common
