#include "sarvik/common/ui/IReportWidgetBase.h"

namespace sarvik::common {

IReportWidgetBase::~IReportWidgetBase() = default;

details::IReportWidgetBaseMeta* IReportWidgetBase::signalObject() const
{
    return signalObjectHolder.get<details::IReportWidgetBaseMeta>();
}

} // namespace sarvik::common
