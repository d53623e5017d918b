#pragma once

#include "local/facades/LocalFacade.h"

#include "sarvik/common/DatabaseControlServiceDispatch.h"

// Instantiated once, in the facade's own source.
extern template class sarvik::common::DatabaseControlServiceDispatch<
    sarvik::local::LocalFacade<sarvik::common::IDatabaseControlService>>;

namespace sarvik::local {

extern template class LocalFacade<common::IDatabaseControlService>;

// The in-process control of the database connection. Choosing the connection
// goes straight to the core service, since the application does it before
// anyone can log in; reading it is checked once an authorizator exists.
class LocalDatabaseControlService : public LocalFacade<sarvik::common::IDatabaseControlService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalDatabaseControlService() override;

    FunctionPtr<common::DatabaseNode> getDatabaseConnection() override;
    TaskPtr setDatabaseConnection(common::DatabaseNode connection) override;
    TaskPtr connectToDatabase(common::DatabaseNode connection) override;
    void setKeepCache(bool keepCache) override;
};

} // namespace sarvik::local
