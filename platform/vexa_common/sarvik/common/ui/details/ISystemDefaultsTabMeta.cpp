/*
 * Constructs the system defaults tab's signal object, adding no signals to those of ITabBaseMeta.
 */
#include "sarvik/common/ui/details/ISystemDefaultsTabMeta.h"

namespace sarvik::common::details {

ISystemDefaultsTabMeta::ISystemDefaultsTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

ISystemDefaultsTabMeta::~ISystemDefaultsTabMeta() = default;

} // namespace sarvik::common::details
