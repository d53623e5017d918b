#include "settings/controllereditor/DoorSettingsStage.h"

namespace sarvik::client {

DoorSettingsStage::DoorSettingsStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<core::ISettingsCache>,
                                     qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
                                     std::shared_ptr<EntityManager>, std::shared_ptr<db::ACU>,
                                     std::shared_ptr<db::Door>, QLabel* validationLabel)
    : WizardPageBase(std::move(taskService), parentManager, validationLabel, {})
{
}

void DoorSettingsStage::reloadReaders() {}

} // namespace sarvik::client
