#include "monitor/LastUploadDashboardWidget.h"

#include "monitor/DashboardSettingsHelpers.h"
#include "monitor/DashboardTileHelpers.h"

#include "models/columns/EnumDescription.h"
#include "session/IMainWindow.h"

#include "ui_LastUploadDashboardWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/ui/IUploadHistoryPage.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/UploadLogMethod.h"

namespace sarvik::client {

namespace {

bool isTick(int state)
{
    return state >= 0 && state <= 2;
}

} // namespace

LastUploadDashboardWidget::LastUploadDashboardWidget(const DashboardTileServices& services, bool expanded,
                                                     QWidget* parent)
    : DashboardWidgetBase(services, expanded, parent), ui(new Ui::LastUploadDashboardWidget),
      monitorService(services.monitorService), mainWindow(services.mainWindow),
      model(new LastUploadDashboardWidgetModel(this))
{
    connect(monitorService->getMeta(), &common::details::IMonitorAPIServiceMeta::lastUploadDashboardWidgetDataChanged,
            this, &DashboardWidgetBase::reload);
}

LastUploadDashboardWidget::~LastUploadDashboardWidget()
{
    delete ui;
}

int LastUploadDashboardWidget::expandedRowCount()
{
    return 2;
}

QWidget* LastUploadDashboardWidget::contentWidget()
{
    return isInitialized() ? ui->mainStackedWidget : nullptr;
}

DashboardWidgetBase::TaskPtr LastUploadDashboardWidget::loadCollapsedData()
{
    return monitorService->getDataForCollapsedLastUploadDashboardWidget()->onFinished(
        this, [this](QMap<QString, QVariant> data) { collapsedData = data; });
}

DashboardWidgetBase::TaskPtr LastUploadDashboardWidget::loadExpandedData()
{
    return monitorService->getDataForExpandedLastUploadDashboardWidget()->onFinished(
        this, [this](LastUploadDashboardWidgetModel::Uploads data) { expandedData = data; });
}

void LastUploadDashboardWidget::setupContent(QWidget* content)
{
    ui->setupUi(content);
    dashboardtile::setTileIcon(ui->iconLabel, QStringLiteral(":/images/dashboard/lastupload_widget.png"));
    ui->peopleCountLabel->setProperty("dashboard-label-type", "big-bold");
    ui->uploaderLabel->setProperty("dashboard-label-type", "small");
    ui->uploaderNameLabel->setProperty("dashboard-label-type", "big");
    ui->dateLabel->setProperty("dashboard-label-type", "small");
    ui->statusLabel->setProperty("dashboard-label-type", "small");
    // Long operator names break into lines at this size.
    ui->uploaderNameLabel->setWordWrap(true);
    ui->uploaderNameLabel->setStyleSheet(QStringLiteral("QLabel { font-size : 20px !important; }"));
    ui->dateIcon->setPixmap(QPixmap(QStringLiteral(":/images/common-icons/grey-clock.png")));
    ui->readerIcon->setPixmap(QPixmap(QStringLiteral(":/images/common-icons/grey_tick.png")));
    dashboardtile::setUpTable(model, ui->table, QStringLiteral("LastUploadDashboardWidget"), *mainWindow);
    setCursor(Qt::PointingHandCursor);
    connect(
        this, &DashboardWidgetBase::clicked, this,
        [this] { mainWindow->changePage(typeid(common::IUploadHistoryPage), {}, std::nullopt, true, std::nullopt); },
        Qt::DirectConnection);
}

QString LastUploadDashboardWidget::title()
{
    return tr("Last upload");
}

void LastUploadDashboardWidget::beforeResize() {}

void LastUploadDashboardWidget::afterResize()
{
    if (isInitialized())
        dashboardtile::shareColumns(ui->table, 3);
}

int LastUploadDashboardWidget::widgetType()
{
    return int(DashboardWidgetType::LastUpload);
}

DashboardWidgetBase::RequiredPrivilege LastUploadDashboardWidget::requiredPrivilege()
{
    return {common::Privilege::of<common::IUploadHistoryPage>(), db::AdminPrivilegeAccessLevel::ReadAccess};
}

void LastUploadDashboardWidget::showCollapsedData()
{
    if (!isInitialized())
        return;
    const QString date = QStringLiteral("last_upload_date");
    const QString state = QStringLiteral("last_upload_state");
    ui->uploaderNameLabel->setText(uploaderText());
    ui->dateLabel->setText(collapsedData.contains(date) ? collapsedData.value(date).toDateTime().toString(
                               common::DateTimeFormats::defaultDateTimeFormat)
                                                        : tr("No last date"));
    const bool hasState = collapsedData.contains(state);
    const int value = collapsedData.value(state).toInt();
    ui->statusLabel->setText(hasState ? LastUploadDashboardWidgetModel::stateText(value) : tr("No last state"));
    ui->readerIcon->setPixmap(QPixmap(!hasState || isTick(value) ? QStringLiteral(":/images/common-icons/grey_tick.png")
                                                                 : QStringLiteral(":/images/common-icons/grey_x.png")));
}

// An upload no operator started is told by its method, as the upload history
// tells it.
QString LastUploadDashboardWidget::uploaderText() const
{
    const QString user = QStringLiteral("last_upload_user");
    const QString method = QStringLiteral("last_upload_method");
    if (collapsedData.contains(user))
        return collapsedData.value(user).toString();
    if (collapsedData.contains(method))
        return core::translatedDescription(db::UploadLogMethod(collapsedData.value(method).toInt()),
                                           QStringLiteral("Enum: UploadLogMethod"));
    return tr("No last upload");
}

void LastUploadDashboardWidget::showExpandedData()
{
    model->setRows(expandedData);
}

void LastUploadDashboardWidget::showExpandedView()
{
    if (!isInitialized())
        return;
    setCursor(Qt::ArrowCursor);
    ui->mainStackedWidget->setCurrentIndex(1);
}

void LastUploadDashboardWidget::showCollapsedView()
{
    if (!isInitialized())
        return;
    setCursor(Qt::PointingHandCursor);
    ui->mainStackedWidget->setCurrentIndex(0);
}

} // namespace sarvik::client
