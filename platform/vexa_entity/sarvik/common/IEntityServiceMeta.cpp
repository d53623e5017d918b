/*
 * Defines the constructor and destructor out of line, both defaulted.
 */
#include "sarvik/common/IEntityServiceMeta.h"

namespace sarvik::common::details {

IEntityServiceMeta::IEntityServiceMeta() = default;
IEntityServiceMeta::~IEntityServiceMeta() = default;

} // namespace sarvik::common::details
