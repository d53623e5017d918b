#pragma once

#include "sarvik/common/ProgramEnd.h"

#include <QDeadlineTimer>

namespace sarvik::local {

// Connects the in-process backend to the process's container and takes it
// down again. The program and the end-to-end tests share it, so that both
// wire the backend the same way.
class LocalBackendStartup
{
public:
    // Once the container exists, on the main thread: registers the meta
    // types, makes the calling thread the task service's main thread, hands
    // the backend context the injector (the backend then installs its
    // methods), loads the backend plug-ins, creates every singleton and
    // gives each facade its authorizator.
    static void start();

    // The program's end is to be over by the deadline: the backend's waits
    // as it closes the database and as it ends get what is left of it. Once
    // started.
    static void endBy(QDeadlineTimer deadline);

    // Lets running tasks end, then releases the container, the backend's
    // own waits sharing the same deadline, which the exit keeps its last
    // second of (common::ProgramEnd::ExitMs). Tasks first: their bodies use
    // the facades that the container owns. False, logged as an error, when
    // tasks were still running then: the container is then kept, and a later
    // call may try again.
    [[nodiscard]] static bool stop(QDeadlineTimer deadline = QDeadlineTimer(common::ProgramEnd::BoundMs));
};

} // namespace sarvik::local
