#include "settings/controllereditor/PowerSupplyStage.h"

namespace sarvik::client {

PowerSupplyStage::PowerSupplyStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                                   std::shared_ptr<EntityManager>, std::shared_ptr<db::ACU>, QLabel* validationLabel)
    : WizardPageBase(std::move(taskService), parentManager, validationLabel, {})
{
}

} // namespace sarvik::client
