/*
 * Constructs the interlock controllers tab's signal object through
 * IAdvancedControllersTabBaseMeta, not directly through ITabBaseMeta like its sibling tabs.
 */
#include "sarvik/common/ui/details/IInterlockControllersTabMeta.h"

namespace sarvik::common::details {

IInterlockControllersTabMeta::IInterlockControllersTabMeta(QObject* parent) : IAdvancedControllersTabBaseMeta(parent) {}

IInterlockControllersTabMeta::~IInterlockControllersTabMeta() = default;

} // namespace sarvik::common::details
