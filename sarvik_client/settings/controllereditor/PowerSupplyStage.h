#pragma once

#include "wizard/WizardPageBase.h"

#include <memory>

namespace sarvik::db {
class ACU;
class PowerSupplyUnit;
} // namespace sarvik::db

namespace sarvik::client {

namespace Ui {
class PowerSupplyStage;
}

// The wizard page of the controller's power supply: its kind, the battery and the scheduled battery test. Every
// change goes at once into the controller's power supply unit; a controller without one shows the page disabled.
class PowerSupplyStage : public WizardPageBase
{
    Q_OBJECT

public:
    PowerSupplyStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* taskManager,
                     std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> acu,
                     QLabel* validationLabel);
    ~PowerSupplyStage() override;

private:
    void loadUnit();
    void connectControls();
    void addRules();
    void showSupplyType(bool ownSupply);
    void updateTestControls();
    void updateFrequencySuffix();
    void updateExpiredWarning();

    Ui::PowerSupplyStage* ui;
    std::shared_ptr<db::ACU> acu;
    std::shared_ptr<db::PowerSupplyUnit> powerSupplyUnit;
};

} // namespace sarvik::client
