#pragma once

#include "vexa_common_export.h"

#include <memory>

namespace sarvik::db {
class DisasterPlan;
}

namespace sarvik::common {

// The tab that edits one disaster plan.
class VEXA_COMMON_EXPORT IDisasterPlanTab
{
public:
    virtual ~IDisasterPlanTab();
    // The plan being edited; empty while none is.
    virtual std::shared_ptr<db::DisasterPlan> getDisasterPlan() const = 0;
};

} // namespace sarvik::common
