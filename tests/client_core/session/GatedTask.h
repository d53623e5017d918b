#pragma once

#include "TaskGate.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"

#include <memory>
#include <stdexcept>

// A real task of the task service whose body waits at a gate of its own
// until the test opens it, then finishes, or fails when told to. The gate
// opens at the latest when the helper goes, so no worker stays blocked.
class GatedTask
{
public:
    explicit GatedTask(qorb::common::AsyncTaskService& service, bool fail = false)
        : task(service.createTask([gate = gate, fail](std::shared_ptr<qorb::common::AsyncTask>) {
              gate->pass();
              if (fail)
                  throw std::runtime_error("the export failed");
          }))
    {
    }
    ~GatedTask() { gate->open(); }
    GatedTask(const GatedTask&) = delete;
    GatedTask& operator=(const GatedTask&) = delete;

    void open() { gate->open(); }

    // Declared first: the body holds it.
    std::shared_ptr<fixtures::TaskGate> gate = std::make_shared<fixtures::TaskGate>();
    std::shared_ptr<qorb::common::AsyncTask> task;
};
