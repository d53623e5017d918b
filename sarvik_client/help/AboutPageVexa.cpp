/*
 * Narrows the general about page to fixed texts without a plug-in section.
 */
#include "help/AboutPageVexa.h"

#include "ui_AbstractAboutPage.h"

#include "qorb/common/AsyncTaskService.h"

namespace sarvik::client {

AboutPageVexa::AboutPageVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             const QMap<QString, QVariant>& args)
    : AbstractAboutPage(std::move(bundle), std::move(taskService), args)
{
}

AboutPageVexa::~AboutPageVexa() = default;

PageBase::TaskPtr AboutPageVexa::loadData()
{
    // The page shows only text already at hand, so the task it must return does nothing.
    return getTaskService()->createNoOpTask();
}

void AboutPageVexa::initUi(const db::SavedPage& savedPage)
{
    // The base goes first: its setupUi creates the labels and the frame changed below.
    AbstractAboutPage::initUi(savedPage);
    ui->titleLabel->setText(tr("About the program"));
    ui->usinLatestLabel->setText(tr("Access control system"));
    ui->pluginFrame->hide();
    ui->pluginsLabel->hide();
}

} // namespace sarvik::client
