#pragma once

namespace sarvik::backend {

class PersistRun;

// The save step that writes the changed fields of stored entities (every
// field when nothing is marked as changed). An entity that is no longer
// stored fails the save.
class EntityUpdates
{
public:
    explicit EntityUpdates(PersistRun& run) : _run(run) {}

    void write();

private:
    PersistRun& _run;
};

} // namespace sarvik::backend
