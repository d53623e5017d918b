#pragma once

#include "login/IDatabaseSQLiteStage.h"
#include "wizard/WizardPageBase.h"

namespace sarvik::client::core {
class IFileDialogHandler;
}

namespace sarvik::client {

namespace Ui {
class DatabaseSQLiteStage;
}

// Connection wizard stage of an SQLite database: an existing file, or a new
// empty one the backend fills when it opens it. An existing file that does
// not open as a database is refused before the wizard finishes, so that it is
// neither saved nor chosen.
class DatabaseSQLiteStage : public WizardPageBase, public IDatabaseSQLiteStage
{
    Q_OBJECT

public:
    DatabaseSQLiteStage(std::shared_ptr<qorb::common::AsyncTaskService> service,
                        std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                        qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                        QLabel* validationLabel);
    ~DatabaseSQLiteStage() override;

    QString getDatabasePath() override;
    void setDatabasePath(QString path) override;
    common::DatabaseConnectionData getConnectionData() override;

    void onPageEnter() override;
    // A new, unstarted check that an existing file at the path opens as a
    // database; a path with no file yet passes.
    std::shared_ptr<qorb::common::AsyncFunction<bool>> getAsyncValidationTask() override;

private:
    void createNewDatabase();
    void browseDatabase();

    Ui::DatabaseSQLiteStage* const ui;
    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
};

} // namespace sarvik::client
