#include "settings/controllereditor/InstallationGuideStage.h"

namespace sarvik::client {

InstallationGuideStage::InstallationGuideStage(
    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentManager,
    std::shared_ptr<core::IFileDialogHandler>, std::shared_ptr<EntityManager>, std::shared_ptr<db::ACU>,
    QLabel* validationLabel)
    : WizardPageBase(std::move(taskService), parentManager, validationLabel, {})
{
}

} // namespace sarvik::client
