#pragma once

#include <optional>

namespace sarvik::client {

class SarvikApplication;

// The program's start and end around its event loop, shared by main and the
// tests that run the whole program in-process.
class ClientProgram
{
public:
    // Before the application object: the edition, the module providers, the
    // container, the process logger and the entity descriptors.
    static void prepare(int argc, char** argv);
    // Options that cannot run together, told in the log: --demo plays the
    // built-in demonstration on its own network, which a scenario named by
    // VEXA_SIM_SCENARIO would replace.
    static bool refusesOptions(int argc, char** argv);
    // The exit code of a refused start.
    static constexpr int RefusedOptions = 2;
    // The event loop, unless the command line asked for no run (its answer
    // printed, its status returned) or another instance runs (0 then, one line on
    // standard error says so; one that ends is waited for, 1 when it did
    // not end); a standard exception escaping it is written to standard
    // error and gives -1. Meanwhile SIGTERM, SIGINT and SIGHUP end the
    // program as closing its window does; a second one ends it at once.
    static int run(SarvikApplication& application);
    // After the event loop: the backend's tasks end and the container goes
    // while the application still exists, then the application; within
    // what is left of the end's bound. Tasks that outlive it are logged as
    // lost and their services kept. Returns result.
    static int finish(std::optional<SarvikApplication>& application, int result);
    // How main ends, with finish's result: returns it, unless a part of the
    // program was left running (common::ProgramEnd), whose threads could
    // still use the static objects that returning from main tears down. The
    // log and the standard streams are then written out and the process
    // exits with result at once.
    static int leave(int result);
};

} // namespace sarvik::client
