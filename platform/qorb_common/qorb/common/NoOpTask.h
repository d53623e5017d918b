#pragma once

#include "qorb/common/AsyncTask.h"

namespace qorb::common {

// A task that does nothing and finishes on the thread that starts it.
class NoOpTask : public AsyncTask
{
public:
    explicit NoOpTask(std::shared_ptr<AsyncTaskService> service);

protected:
    void runCore(Priority priority) override;
};

} // namespace qorb::common
