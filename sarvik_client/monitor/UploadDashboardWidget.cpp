/*
 * Builds the dashboard tile for pending uploads on top of DashboardWidgetBase. Each view has its
 * own path: loadCollapsedData and loadExpandedData start a task that only stores its result in a
 * member, and showCollapsedData and showExpandedData put that member into the labels or the table
 * model. A change signal from the monitor service triggers the base's reload. The widgets behind
 * ui exist only once setupContent has run, so code that may run earlier asks isInitialized first.
 */
#include "monitor/UploadDashboardWidget.h"

#include "monitor/DashboardSettingsHelpers.h"
#include "monitor/DashboardTileHelpers.h"

#include "session/IMainWindow.h"

#include "ui_UploadDashboardWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/SavedPage.h"

namespace sarvik::client {

UploadDashboardWidget::UploadDashboardWidget(const DashboardTileServices& services, bool expanded, QWidget* parent)
    : DashboardWidgetBase(services, expanded, parent), ui(new Ui::UploadDashboardWidget),
      monitorService(services.monitorService), uploadService(services.uploadService), mainWindow(services.mainWindow),
      model(new UploadDashboardWidgetModel(this))
{
    // With this as the receiver, Qt drops the connection when the tile is destroyed, so a late
    // signal cannot reach a dead object.
    connect(monitorService->getMeta(), &common::details::IMonitorAPIServiceMeta::uploadDashboardWidgetDataChanged, this,
            &DashboardWidgetBase::reload);
}

UploadDashboardWidget::~UploadDashboardWidget()
{
    // Frees only the struct of pointers; the widgets belong to their Qt parents, and the model to
    // this widget.
    delete ui;
}

int UploadDashboardWidget::expandedRowCount()
{
    return 2;
}

QWidget* UploadDashboardWidget::contentWidget()
{
    // Before setupUi the pointers in ui hold no usable value, so null is returned instead of
    // reading one.
    return isInitialized() ? ui->mainStackedWidget : nullptr;
}

DashboardWidgetBase::TaskPtr UploadDashboardWidget::loadCollapsedData()
{
    return monitorService->getDataForCollapsedUploadDashboardWidget()->onFinished(
        this, [this](QMap<QString, QVariant> data) { collapsedData = data; });
}

DashboardWidgetBase::TaskPtr UploadDashboardWidget::loadExpandedData()
{
    return uploadService->getPendingChangeData()->onFinished(
        this, [this](UploadDashboardWidgetModel::PendingChanges data) { expandedData = data; });
}

void UploadDashboardWidget::setupContent(QWidget* content)
{
    ui->setupUi(content);
    dashboardtile::setTileIcon(ui->iconLabel, QStringLiteral(":/images/dashboard/upload_widget.png"));
    ui->pendingChangeCountLabel->setProperty("dashboard-label-type", "big-bold");
    ui->affectedLabel->setProperty("dashboard-label-type", "small");
    ui->controllerCountLabel->setProperty("dashboard-label-type", "big");
    ui->scheduledLabel->setProperty("dashboard-label-type", "small");
    ui->delayedDateLabel->setProperty("dashboard-label-type", "big");
    ui->delayedDateLabel->setWordWrap(true);
    ui->delayedDateLabel->setStyleSheet(
        QStringLiteral("QLabel {padding-bottom: 3px !important; font-size : 20px !important;}"));
    dashboardtile::setUpTable(model, ui->table, QStringLiteral("UploadDashboardWidget"), *mainWindow);
    setCursor(Qt::PointingHandCursor);
    connect(
        this, &DashboardWidgetBase::clicked, this,
        [this] { mainWindow->changePage(typeid(common::IUploadPage), {}, std::nullopt, true, std::nullopt); },
        Qt::DirectConnection);
}

QString UploadDashboardWidget::title()
{
    return tr("Pending uploads");
}

void UploadDashboardWidget::beforeResize() {}

void UploadDashboardWidget::afterResize()
{
    // A resize can come before the table exists. The 3 must match UploadColumns in the model's
    // source; nothing links the two.
    if (isInitialized())
        dashboardtile::shareColumns(ui->table, 3);
}

int UploadDashboardWidget::widgetType()
{
    return int(DashboardWidgetType::PendingUploads);
}

DashboardWidgetBase::RequiredPrivilege UploadDashboardWidget::requiredPrivilege()
{
    return {common::Privilege::of<common::IUploadPage>(), db::AdminPrivilegeAccessLevel::ReadAccess};
}

void UploadDashboardWidget::showCount(const QString& key, QLabel* value, QLabel* caption)
{
    // A count of 0 under the key is still present and shows as "0"; only a missing key hides the
    // label. A value that is not a number also becomes 0 through toInt.
    const bool present = collapsedData.contains(key);
    if (present)
        value->setText(QString::number(collapsedData.value(key).toInt()));
    // A label hidden for a missing key shows again once the key is back.
    value->setVisible(present);
    if (caption)
        caption->setVisible(present);
}

void UploadDashboardWidget::showCollapsedData()
{
    if (!isInitialized())
        return;
    showCount(QStringLiteral("pending_change_count"), ui->pendingChangeCountLabel, nullptr);
    showCount(QStringLiteral("affected_acu_count"), ui->controllerCountLabel, ui->affectedLabel);
    const QString schedule = QStringLiteral("upload_schedule");
    // Unlike the counts, this label stays visible and falls back to a text.
    ui->delayedDateLabel->setText(collapsedData.contains(schedule) ? collapsedData.value(schedule).toString()
                                                                   : tr("No upload scheduled"));
}

void UploadDashboardWidget::showExpandedData()
{
    // The model exists from the constructor on, so this needs no isInitialized check.
    model->setRows(expandedData);
}

void UploadDashboardWidget::showExpandedView()
{
    if (!isInitialized())
        return;
    setCursor(Qt::ArrowCursor);
    // Page 1 is the expanded view and page 0 the collapsed one, so the page order in the form must
    // stay.
    ui->mainStackedWidget->setCurrentIndex(1);
}

void UploadDashboardWidget::showCollapsedView()
{
    if (!isInitialized())
        return;
    setCursor(Qt::PointingHandCursor);
    ui->mainStackedWidget->setCurrentIndex(0);
}

} // namespace sarvik::client
