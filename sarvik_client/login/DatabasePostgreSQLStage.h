#pragma once

#include "wizard/WizardPageBase.h"

#include "sarvik/common/DatabaseConnectionData.h"

#include <optional>

namespace sarvik::client {

namespace Ui {
class DatabasePostgreSQLStage;
}

// Connection wizard stage of a PostgreSQL server; the wizard tests the
// connection before it finishes. A password given by setPassword (a saved
// connection's) belongs to the server and user the fields named then: while
// they name another, the field is empty and the stage asks for a password to
// be typed; back at that account, the field holds it again. Another port or
// database keeps it.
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
    // The saved password of the account the fields name now.
    void setPassword(const QString& password);
    QString getDatabaseName() const;
    void setDatabaseName(const QString& databaseName);

    // What the fields describe now, as a connection is opened with it.
    common::DatabaseConnectionData getConnectionData() const;

    void onPageEnter() override;
    // A new, unstarted test of the connection the fields describe now.
    std::shared_ptr<qorb::common::AsyncFunction<bool>> getAsyncValidationTask() override;

private:
    struct SavedPassword
    {
        QString host;
        QString user;
        QString password;
    };

    bool isSavedAccount() const;
    void onAccountEdited();
    void testConnection();

    Ui::DatabasePostgreSQLStage* const ui;
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    // Until the operator changes the password field.
    std::optional<SavedPassword> saved;
    bool showingSaved = false;
};

} // namespace sarvik::client
