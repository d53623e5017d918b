/*
 * Constructs the common base of page signal objects, layered on IChangeTrackerMeta.
 */
#include "sarvik/common/ui/details/IPageBaseMeta.h"

namespace sarvik::common::details {

IPageBaseMeta::IPageBaseMeta(QObject* parent) : IChangeTrackerMeta(parent) {}

IPageBaseMeta::~IPageBaseMeta() = default;

} // namespace sarvik::common::details
