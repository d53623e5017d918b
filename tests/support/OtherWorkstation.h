#pragma once

#include "sarvik/common/dto/CallerContext.h"

#include <QString>

#include <memory>

namespace qorb::common {
class AsyncTask;
}
namespace sarvik::backend {
class BackendRuntime;
class StoreEntityService;
} // namespace sarvik::backend

class TwoOperatorBackend;

// Another workstation on the database of the program's backend: a backend
// runtime of its own, as a second program of the same site has, with log-ins
// of its own. What it saves reaches the program's backend only through the
// database. Made once the backend has started; gone before it stops.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(TwoOperatorBackend& backend);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    sarvik::backend::BackendRuntime& runtime() const { return *_runtime; }
    sarvik::backend::StoreEntityService& store() const;
    // A log-in on this workstation, as its log-in window makes one (every
    // operator of the fixture has one password); throws as the service does.
    sarvik::common::CallerContext logIn(const QString& operatorName);
    // Runs the task on this thread to its end and rethrows its failure.
    static void run(const std::shared_ptr<qorb::common::AsyncTask>& task);

private:
    std::shared_ptr<sarvik::backend::BackendRuntime> _runtime;
};
