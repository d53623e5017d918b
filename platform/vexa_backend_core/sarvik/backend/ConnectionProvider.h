#pragma once

#include "vexa_backend_core_export.h"

#include "sarvik/common/DatabaseConnectionData.h"

#include <QSqlDatabase>

#include <memory>
#include <mutex>

namespace sarvik::backend {

// One connection per thread and database choice, named
// "vexa-<thread>-<generation>". Choosing another database starts a new
// generation: each thread drops its stale connection the next time it asks,
// and a thread's connection goes when the thread finishes.
class VEXA_BACKEND_CORE_EXPORT ConnectionProvider
{
public:
    ConnectionProvider();
    ~ConnectionProvider();
    ConnectionProvider(const ConnectionProvider&) = delete;
    ConnectionProvider& operator=(const ConnectionProvider&) = delete;

    void setConnectionData(const common::DatabaseConnectionData& data);
    // No database chosen any more; connections close as with a new choice.
    void clear();
    common::DatabaseConnectionData connectionData() const;
    bool isSet() const;

    // The calling thread's open connection. SQLite connections wait up to
    // 5 s for a lock and check foreign keys. Throws APIException
    // (DbConnectionError) when it cannot be opened.
    QSqlDatabase database();
    // Closes every connection; only while no thread uses one.
    void closeAll();

private:
    struct State;
    QSqlDatabase open(const QString& name, const common::DatabaseConnectionData& data);

    std::shared_ptr<State> _state;
};

} // namespace sarvik::backend
