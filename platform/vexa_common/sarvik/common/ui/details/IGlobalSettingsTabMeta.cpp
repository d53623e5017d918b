/*
 * Constructs the signal object for controller settings; despite the class name, its base is the
 * ordinary ITabBaseMeta.
 */
#include "sarvik/common/ui/details/IGlobalSettingsTabMeta.h"

namespace sarvik::common::details {

IGlobalSettingsTabMeta::IGlobalSettingsTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IGlobalSettingsTabMeta::~IGlobalSettingsTabMeta() = default;

} // namespace sarvik::common::details
