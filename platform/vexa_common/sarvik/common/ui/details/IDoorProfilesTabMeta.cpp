/*
 * Constructs the door profiles tab's signal object, passing its parent through to ITabBaseMeta.
 */
#include "sarvik/common/ui/details/IDoorProfilesTabMeta.h"

namespace sarvik::common::details {

IDoorProfilesTabMeta::IDoorProfilesTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IDoorProfilesTabMeta::~IDoorProfilesTabMeta() = default;

} // namespace sarvik::common::details
