#pragma once

namespace sarvik::backend {

class PersistRun;

// The save step that sets the run's field changes: one column of many
// stored entities, without reading or writing the rest of them. Only the
// current entities of the type are set; any other id is passed over.
class FieldUpdates
{
public:
    explicit FieldUpdates(PersistRun& run) : _run(run) {}

    void write();

private:
    PersistRun& _run;
};

} // namespace sarvik::backend
