/*
 * Supplies a body that only returns true and runs it straight from runCore(), whatever the
 * priority.
 */
#include "qorb/common/NoOpTask.h"

namespace qorb::common {

NoOpTask::NoOpTask(std::shared_ptr<AsyncTaskService> service)
    : AsyncTask(std::move(service), [](std::shared_ptr<AsyncTask>) { return true; })
{
}

void NoOpTask::runCore(Priority)
{
    executeBody(currentRun());
}

} // namespace qorb::common
