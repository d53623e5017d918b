/*
 * Chains to the advanced controllers tab base, so doUpdateToolbar is available beside the two
 * editing signals.
 */
#include "sarvik/common/ui/details/IAntiPassbackControllersTabMeta.h"

namespace sarvik::common::details {

IAntiPassbackControllersTabMeta::IAntiPassbackControllersTabMeta(QObject* parent)
    : IAdvancedControllersTabBaseMeta(parent)
{
}

IAntiPassbackControllersTabMeta::~IAntiPassbackControllersTabMeta() = default;

} // namespace sarvik::common::details
