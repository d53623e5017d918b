#pragma once

#include "wizard/WizardPageBase.h"

namespace sarvik::client {

namespace Ui {
class DatabasePostgreSQLStage;
}

// Connection wizard stage of a PostgreSQL server; the wizard tests the
// connection before it finishes.
class DatabasePostgreSQLStage : public WizardPageBase
{
    Q_OBJECT

public:
    DatabasePostgreSQLStage(std::shared_ptr<qorb::common::AsyncTaskService> service,
                            qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                            QLabel* validationLabel);
    ~DatabasePostgreSQLStage() override;

    QString getHost() const;
    void setHost(const QString& host);
    int getPort() const;
    void setPort(int port);
    QString getUsername() const;
    void setUsername(const QString& username);
    QString getPassword() const;
    void setPassword(const QString& password);
    QString getDatabaseName() const;
    void setDatabaseName(const QString& databaseName);

    void onPageEnter() override;
    // A new, unstarted test of the connection the fields describe now.
    std::shared_ptr<qorb::common::AsyncFunction<bool>> getAsyncValidationTask() override;

private:
    void testConnection();

    Ui::DatabasePostgreSQLStage* const ui;
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
};

} // namespace sarvik::client
