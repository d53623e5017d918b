#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
class SignalTag;
} // namespace sarvik::common

namespace sarvik::backend {

class PersistRun;

// What a save leaves once committed, in this order: the objects take their
// stored ids and values, the data set's persisted handlers run, the signal
// proxies emit in-process and the hub is handed the changes for its
// subscribers. Never runs for a save that was rolled back.
class PersistOutcome
{
public:
    explicit PersistOutcome(PersistRun& run) : _run(run) {}

    void apply(common::DataSet& dataSet, const std::shared_ptr<common::SignalTag>& tag);

private:
    void applyToObjects();
    void emitSignals(const common::DataSet& set, const std::shared_ptr<common::SignalTag>& tag);
    void emitRelationSignals(const common::DataSet& set, const std::shared_ptr<common::SignalTag>& tag);
    void publish();

    PersistRun& _run;
};

} // namespace sarvik::backend
