#pragma once

#include "vexa_backend_core_export.h"

namespace sarvik::backend {

class TransactionManager;

// A transaction scope: begun on construction, rolled back on destruction
// unless committed.
class VEXA_BACKEND_CORE_EXPORT Transaction
{
public:
    explicit Transaction(TransactionManager& manager);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    TransactionManager& _manager;
    bool _open = true;
};

} // namespace sarvik::backend
