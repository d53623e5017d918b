/*
 * Constructs the plate-reader panel's signal object on top of IDockableWidgetBaseMeta, which
 * receives the parent.
 */
#include "sarvik/common/ui/details/ILPRWidgetMeta.h"

namespace sarvik::common::details {

ILPRWidgetMeta::ILPRWidgetMeta(QObject* parent) : IDockableWidgetBaseMeta(parent) {}

ILPRWidgetMeta::~ILPRWidgetMeta() = default;

} // namespace sarvik::common::details
