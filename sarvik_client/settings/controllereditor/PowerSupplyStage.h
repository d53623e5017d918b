#pragma once

// Stand-in until the stage's own branch is merged; removed before that merge.

#include "settings/controllereditor/DoorConfigurationChanges.h"
#include "wizard/WizardPageBase.h"

#include "sarvik/db/ACUDoorMode.h"

namespace sarvik::db {
class ACU;
class Door;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IFileDialogHandler;
class ISettingsCache;
} // namespace core

class PowerSupplyStage : public WizardPageBase
{
    Q_OBJECT

public:
    PowerSupplyStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                     qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                     std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> acu,
                     QLabel* validationLabel);
};

} // namespace sarvik::client
