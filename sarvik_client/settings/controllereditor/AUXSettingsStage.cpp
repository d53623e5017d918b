#include "settings/controllereditor/AUXSettingsStage.h"

namespace sarvik::client {

AUXSettingsStage::AUXSettingsStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                   qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                                   std::shared_ptr<EntityManager>, std::shared_ptr<db::ACU>, QLabel* validationLabel)
    : WizardPageBase(std::move(taskService), parentManager, validationLabel, {})
{
}

void AUXSettingsStage::markForRebuild() {}

void AUXSettingsStage::onDoorConfigurationChanged(db::ACUDoorMode, DoorConfigurationChanges) {}

} // namespace sarvik::client
