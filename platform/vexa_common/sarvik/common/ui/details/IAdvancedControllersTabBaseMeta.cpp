/*
 * Sets up the base signal object that carries doUpdateToolbar for controllers tabs deriving from
 * it.
 */
#include "sarvik/common/ui/details/IAdvancedControllersTabBaseMeta.h"

namespace sarvik::common::details {

IAdvancedControllersTabBaseMeta::IAdvancedControllersTabBaseMeta(QObject* parent) : ITabBaseMeta(parent) {}

IAdvancedControllersTabBaseMeta::~IAdvancedControllersTabBaseMeta() = default;

} // namespace sarvik::common::details
