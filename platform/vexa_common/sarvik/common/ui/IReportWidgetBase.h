#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/IReportWidgetBaseMeta.h"

#include <memory>

namespace sarvik::common {

class WorktimeDataFetcher;

// A report shown as a dockable widget. Only one report is edited at a time:
// the widget announces when its editing starts and ends, and is told when
// it may edit. Shown in a window of its own it is handed what reads its
// data, once it is made.
class VEXA_COMMON_EXPORT IReportWidgetBase : public virtual IDockableWidgetBase
{
public:
    ~IReportWidgetBase() override;

    // Typed widgets answer with their own signal class, derived from this one.
    details::IReportWidgetBaseMeta* signalObject() const override;
    virtual void setEditingEnabled(bool enabled) = 0;
    virtual void setWorktimeDataFetcher(std::shared_ptr<WorktimeDataFetcher> fetcher) = 0;
};

} // namespace sarvik::common
