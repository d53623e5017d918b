/*
 * Ties one level of the manager's per-thread nesting to a C++ scope, so scopes must end in reverse
 * order on the thread that opened them.
 */
#include "sarvik/backend/store/sql/Transaction.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/backend/store/sql/RepeatedWarnings.h"
#include "sarvik/backend/store/sql/TransactionManager.h"

#include <QLoggingCategory>

#include <exception>

namespace sarvik::backend {

Transaction::Transaction(TransactionManager& manager) : _manager(manager)
{
    _manager.begin();
}

Transaction::~Transaction()
{
    if (!_open)
        return;
    // An exception leaving a destructor would terminate the program.
    try {
        _manager.rollback();
    } catch (const std::exception& e) {
        RepeatedWarnings::sql().warn(lcVexaBackendCore(),
                                     QStringLiteral("Rolling back failed: ") + QString::fromUtf8(e.what()));
    }
}

void Transaction::commit()
{
    // Cleared first: a failing commit already ends its own level, and a second rollback would hit
    // the enclosing one.
    _open = false;
    _manager.commit();
}

} // namespace sarvik::backend
