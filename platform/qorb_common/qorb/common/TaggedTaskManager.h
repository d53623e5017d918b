#pragma once

#include "qorb/common/AbstractTaskManager.h"

#include <memory>
#include <utility>

namespace qorb::common {

struct WaitOnExitEnabled
{
};
struct WaitOnExitDisabled
{
};

template <typename Tag>
class TaggedTaskManager;

// Waits for its (and its children's) WaitOnExit tasks on exit and cancels
// the others.
template <>
class TaggedTaskManager<WaitOnExitEnabled> : public AbstractTaskManager
{
public:
    explicit TaggedTaskManager(std::shared_ptr<AsyncTaskService> service, TaggedTaskManager* parent = nullptr)
        : AbstractTaskManager(std::move(service), ExitPolicy::WaitForSaves, parent)
    {
    }
};

// Cancels everything on exit.
template <>
class TaggedTaskManager<WaitOnExitDisabled> : public AbstractTaskManager
{
public:
    explicit TaggedTaskManager(std::shared_ptr<AsyncTaskService> service)
        : AbstractTaskManager(std::move(service), ExitPolicy::CancelEverything, nullptr)
    {
    }
};

} // namespace qorb::common
