#include "monitor/MonitoringPageVexa.h"

#include "ui_MonitoringPageVexa.h"

#include "ui/PageContainerWidget.h"
#include "text/ModalMessageBox.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/InfoBar.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IMonitoringWidget.h"
#include "sarvik/common/ui/details/IMonitoringWidgetMeta.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

using Parameters = std::tuple<std::optional<common::IMonitoringWidget::ProfileParameters>,
                              std::optional<common::IMonitoringWidget::IDParameters>, QWidget*, int, bool, QDateTime>;

constexpr int EventLimit = 100;
// The program's one monitor profile: every door.
constexpr int ProfileId = 1;

Parameters dockParameters(bool inOwnWindow, QWidget* parent)
{
    return {common::IMonitoringWidget::ProfileParameters{ProfileId, inOwnWindow},
            std::nullopt,
            parent,
            EventLimit,
            true,
            QDateTime()};
}

} // namespace

MonitoringPageVexa::MonitoringPageVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<common::IMonitorAPIService> monitorService,
                                       std::shared_ptr<common::IEntitySignalService> entitySignalService,
                                       const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::MonitoringPageVexa),
      monitorService(std::move(monitorService)), entitySignalService(std::move(entitySignalService))
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IMonitoringPageVexa>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess)) {
        setUnauthorized();
        return;
    }
    monitoringWidget =
        UIFactory::createDockedWidget<common::IMonitoringWidget>(taskManager(), dockParameters(false, this));
    connect(qobject_cast<common::details::IMonitoringWidgetMeta*>(monitoringWidget->signalObject()),
            &common::details::IMonitoringWidgetMeta::openInNewWindow, this, &MonitoringPageVexa::onOpenInNewWindow);
    // Remembered until the dock has built its interface.
    monitoringWidget->selectLayout_ListOnly();
}

MonitoringPageVexa::~MonitoringPageVexa()
{
    delete ui;
}

PageBase::TaskPtr MonitoringPageVexa::loadData()
{
    const TaskPtr task = requireTask(monitoringWidget->loadData(), "the monitoring dock returned no task");
    task->onFinished(this, [this](TaskPtr) { monitoringWidget->initializeDocked(); });
    return task;
}

db::SavedPage MonitoringPageVexa::serializeImpl()
{
    return db::SavedPage(0);
}

void MonitoringPageVexa::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    ui->horizontalLayout_2->addWidget(monitoringWidget->widget());
    InfoBar::createFor<common::IMonitoringPageVexa>(adminPreferenceCache, mainWindow, ui->verticalLayout, this,
                                                    QStringLiteral("default"), 1, 0);
}

QHBoxLayout* MonitoringPageVexa::getToolbarLayout()
{
    return ui->horizontalLayout;
}

void MonitoringPageVexa::onOpenInNewWindow()
{
    if (UIFactory::getExternalWindowCount<common::IMonitoringWidget>() >= MaxExternalWindows) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"),
                               tr("Only 3 external monitoring windows are supported."), QMessageBox::Close,
                               QMessageBox::NoButton});
        return;
    }
    UIFactory::createUndockedWidget<common::IMonitoringWidget>(QObject::tr("Monitoring"), dockParameters(true, nullptr))
        ->show();
}

} // namespace sarvik::client
