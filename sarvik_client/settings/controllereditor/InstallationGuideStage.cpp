/*
 * Shows the wiring guide as a page of the controller editor: the constructor builds the guide
 * widget on the shared controller, and entering the page refreshes it.
 */
#include "settings/controllereditor/InstallationGuideStage.h"

#include "ui_InstallationGuideStage.h"

#include "entitymanager/EntityManager.h"
#include "settings/controllereditor/InstallationGuideWidget.h"

namespace sarvik::client {

InstallationGuideStage::InstallationGuideStage(
    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* taskManager,
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<db::ACU> acu, QLabel* validationLabel)
    : WizardPageBase(std::move(taskService), taskManager, validationLabel, {}), ui(new Ui::InstallationGuideStage),
      acu(std::move(acu))
{
    ui->setupUi(this);
    this->entityManager = std::move(entityManager);
    // The parameters entityManager and acu are null once moved from, so the guide gets the members
    // of the same names instead.
    guide = new InstallationGuideWidget(std::move(fileDialogHandler), this->entityManager, this->acu);
    ui->horizontalLayout->addWidget(guide);
}

InstallationGuideStage::~InstallationGuideStage()
{
    delete ui;
}

void InstallationGuideStage::onPageEnter()
{
    guide->refresh();
}

} // namespace sarvik::client
