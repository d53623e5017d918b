/*
 * Constructs the report widgets' signal object, placing the editing signals on top of
 * IDockableWidgetBaseMeta.
 */
#include "sarvik/common/ui/details/IReportWidgetBaseMeta.h"

namespace sarvik::common::details {

IReportWidgetBaseMeta::IReportWidgetBaseMeta(QObject* parent) : IDockableWidgetBaseMeta(parent) {}

IReportWidgetBaseMeta::~IReportWidgetBaseMeta() = default;

} // namespace sarvik::common::details
