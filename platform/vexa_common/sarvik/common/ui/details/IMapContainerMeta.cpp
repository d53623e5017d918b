/*
 * Constructs a map window's signal object as a dockable widget's, forwarding the parent to
 * IDockableWidgetBaseMeta.
 */
#include "sarvik/common/ui/details/IMapContainerMeta.h"

namespace sarvik::common::details {

IMapContainerMeta::IMapContainerMeta(QObject* parent) : IDockableWidgetBaseMeta(parent) {}

IMapContainerMeta::~IMapContainerMeta() = default;

} // namespace sarvik::common::details
