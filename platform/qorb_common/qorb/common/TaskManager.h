#pragma once

#include "qorb/common/TaggedTaskManager.h"

#include <memory>
#include <utility>

namespace qorb::common {

struct WaitOnExitEnabledRoot
{
};
struct WaitOnExitEnabledChild
{
};
struct CancellableOnly
{
};

template <typename Policy>
class TaskManager;

// Pages and dialogs: the root under which their tabs and panels hang.
template <>
class TaskManager<WaitOnExitEnabledRoot> : public TaggedTaskManager<WaitOnExitEnabled>
{
public:
    explicit TaskManager(std::shared_ptr<AsyncTaskService> service) : TaggedTaskManager(std::move(service)) {}
};

// Tabs and panels: their tasks also count for the parent.
template <>
class TaskManager<WaitOnExitEnabledChild> : public TaggedTaskManager<WaitOnExitEnabled>
{
public:
    TaskManager(std::shared_ptr<AsyncTaskService> service, TaggedTaskManager<WaitOnExitEnabled>* parent)
        : TaggedTaskManager(std::move(service), parent)
    {
    }
};

template <>
class TaskManager<CancellableOnly> : public TaggedTaskManager<WaitOnExitDisabled>
{
public:
    explicit TaskManager(std::shared_ptr<AsyncTaskService> service) : TaggedTaskManager(std::move(service)) {}
};

} // namespace qorb::common
