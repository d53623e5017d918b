#pragma once

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"

#include <QSemaphore>

#include <memory>
#include <stdexcept>

// A real task of the task service whose body waits until the test opens
// its gate, then finishes, or fails when told to. The gate opens at the
// latest when the helper goes, so no worker stays blocked.
class GatedTask
{
public:
    explicit GatedTask(qorb::common::AsyncTaskService& service, bool fail = false)
        : task(service.createTask([gate = gate, fail](std::shared_ptr<qorb::common::AsyncTask>) {
              gate->acquire();
              if (fail)
                  throw std::runtime_error("the export failed");
          }))
    {
    }
    ~GatedTask() { gate->release(1000); }
    GatedTask(const GatedTask&) = delete;
    GatedTask& operator=(const GatedTask&) = delete;

    void open() { gate->release(); }

    // Declared first: the body holds it.
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    std::shared_ptr<qorb::common::AsyncTask> task;
};
