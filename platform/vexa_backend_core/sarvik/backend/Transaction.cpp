/*
 * Ties a transaction to an object's lifetime: construction begins it, and destruction rolls it
 * back unless commit was called first.
 */
#include "sarvik/backend/Transaction.h"

#include "sarvik/backend/BackendCoreLogging.h"
#include "sarvik/backend/TransactionManager.h"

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
    try {
        _manager.rollback();
    } catch (const std::exception& e) {
        qCWarning(lcVexaBackendCore) << "Rolling back failed:" << e.what();
    }
}

void Transaction::commit()
{
    // Cleared first, so a commit that throws is not followed by a rollback.
    _open = false;
    _manager.commit();
}

} // namespace sarvik::backend
