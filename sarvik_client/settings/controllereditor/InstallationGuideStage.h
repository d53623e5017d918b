#pragma once

#include "wizard/WizardPageBase.h"

#include <memory>

namespace sarvik::db {
class ACU;
}

namespace sarvik::client {

namespace core {
class IFileDialogHandler;
}

namespace Ui {
class InstallationGuideStage;
}

class InstallationGuideWidget;

// The controller editor's last stage: the wiring guide of the controller as the earlier stages left it.
class InstallationGuideStage : public WizardPageBase
{
    Q_OBJECT

public:
    InstallationGuideStage(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* taskManager,
                           std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                           std::shared_ptr<EntityManager> entityManager, std::shared_ptr<db::ACU> acu,
                           QLabel* validationLabel);
    ~InstallationGuideStage() override;

    // Each entry rebuilds the guide, so that it shows the edits made since.
    void onPageEnter() override;

private:
    Ui::InstallationGuideStage* const ui;
    std::shared_ptr<db::ACU> acu;
    InstallationGuideWidget* guide = nullptr;
};

} // namespace sarvik::client
