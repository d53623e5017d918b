/*
 * Constructs the common base of tab signal objects, layered on IChangeTrackerMeta like
 * IPageBaseMeta.
 */
#include "sarvik/common/ui/details/ITabBaseMeta.h"

namespace sarvik::common::details {

ITabBaseMeta::ITabBaseMeta(QObject* parent) : IChangeTrackerMeta(parent) {}

ITabBaseMeta::~ITabBaseMeta() = default;

} // namespace sarvik::common::details
