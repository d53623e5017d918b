#pragma once

#include "login/IDatabaseTypeStage.h"
#include "wizard/WizardPageBase.h"

namespace sarvik::client {

namespace Ui {
class DatabaseTypeStage;
}

// First stage of the connection wizard: the connection's name. The kind is
// set by the log-in dialog; its controls stay hidden.
class DatabaseTypeStage : public WizardPageBase, public IDatabaseTypeStage
{
    Q_OBJECT

public:
    DatabaseTypeStage(std::shared_ptr<qorb::common::AsyncTaskService> service,
                      qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                      QLabel* validationLabel);
    ~DatabaseTypeStage() override;

    int getDatabaseType() override;
    QString getConnectionName() override;
    void setDatabaseType(int type) override;
    void setConnectionName(QString name) override;

    void onPageEnter() override;

signals:
    // Emitted by each radio button that toggles, so once or twice a switch.
    void databaseTypeChanged();

private:
    Ui::DatabaseTypeStage* const ui;
};

} // namespace sarvik::client
