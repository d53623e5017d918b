#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/IReportWidgetBaseMeta.h"

namespace sarvik::common {

// A report shown as a dockable widget. Only one report is edited at a time:
// the widget announces when its editing starts and ends, and is told when
// it may edit.
class VEXA_COMMON_EXPORT IReportWidgetBase : public virtual IDockableWidgetBase
{
public:
    ~IReportWidgetBase() override;

    // Typed widgets answer with their own signal class, derived from this one.
    details::IReportWidgetBaseMeta* signalObject() const override;
    virtual void setEditingEnabled(bool enabled) = 0;
};

} // namespace sarvik::common
