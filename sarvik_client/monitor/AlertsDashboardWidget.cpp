#include "monitor/AlertsDashboardWidget.h"

#include "monitor/AlertsDashboardWidgetModel.h"
#include "monitor/DashboardSettingsHelpers.h"
#include "monitor/DashboardTileHelpers.h"

#include "setup/tablehelper.h"
#include "session/IAlertsManager.h"
#include "session/IMainWindow.h"

#include "ui_AlertsDashboardWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"

#include <QCoreApplication>

namespace sarvik::client {

namespace {

QString alertText(const common::EventProjection& alert)
{
    return QCoreApplication::translate("Alerts", alert.description.toUtf8().constData());
}

// The door name when present (even empty), else the reader name.
std::optional<QString> placeOf(const common::EventProjection& alert)
{
    return alert.doorName ? alert.doorName : alert.locationName;
}

} // namespace

AlertsDashboardWidget::AlertsDashboardWidget(const DashboardTileServices& services, bool expanded, QWidget* parent)
    : DashboardWidgetBase(services, expanded, parent), ui(new Ui::AlertsDashboardWidget),
      alertsManager(services.alertsManager), mainWindow(services.mainWindow),
      model(new AlertsDashboardWidgetModel(this))
{
    connect(alertsManager->getMeta(), &core::details::IAlertsManagerMeta::alertsChanged, this,
            &DashboardWidgetBase::reload);
}

AlertsDashboardWidget::~AlertsDashboardWidget()
{
    delete ui;
}

int AlertsDashboardWidget::expandedRowCount()
{
    return 2;
}

QWidget* AlertsDashboardWidget::contentWidget()
{
    return isInitialized() ? ui->mainStackedWidget : nullptr;
}

std::shared_ptr<qorb::common::AsyncFunction<AlertsDashboardWidget::Alerts>> AlertsDashboardWidget::alertsTask()
{
    return getTaskService()->createFunction<Alerts>(
        [manager = alertsManager](std::shared_ptr<qorb::common::AsyncFunction<Alerts>> task) {
            task->setResult(manager->getAllAlerts());
        });
}

DashboardWidgetBase::TaskPtr AlertsDashboardWidget::loadCollapsedData()
{
    return alertsTask()->onFinished(this, [this](Alerts alerts) { takeCollapsed(alerts); });
}

DashboardWidgetBase::TaskPtr AlertsDashboardWidget::loadExpandedData()
{
    return alertsTask()->onFinished(this, [this](Alerts alerts) { takeExpanded(alerts); });
}

void AlertsDashboardWidget::takeCollapsed(const Alerts& alerts)
{
    collapsedData.clear();
    collapsedData.insert(QStringLiteral("alert_count"), alerts.size());
    if (alerts.isEmpty())
        return;
    const auto& latest = *alerts.last(); // the highest event id
    collapsedData.insert(QStringLiteral("alert_type"), alertText(latest));
    collapsedData.insert(QStringLiteral("alert_date"), latest.time);
    const QString place = placeOf(latest).value_or(QString());
    if (!place.isEmpty())
        collapsedData.insert(QStringLiteral("alert_place"), place);
}

void AlertsDashboardWidget::takeExpanded(const Alerts& alerts)
{
    expandedRows.clear();
    for (const auto& alert : alerts) {
        expandedRows.append({{QStringLiteral("time"), alert->time},
                             {QStringLiteral("event"), alertText(*alert)},
                             {QStringLiteral("place"), placeOf(*alert).value_or(tr("Unknown"))},
                             {QStringLiteral("user"), alert->displayName.value_or(tr("No user"))}});
    }
}

void AlertsDashboardWidget::setupContent(QWidget* content)
{
    ui->setupUi(content);
    dashboardtile::setTileIcon(ui->iconLabel, QStringLiteral(":/images/dashboard/alert_widget.png"));
    ui->alertCountLabel->setProperty("dashboard-label-type", "big-bold");
    ui->uploaderLabel->setProperty("dashboard-label-type", "small");
    ui->uploaderNameLabel->setProperty("dashboard-label-type", "big");
    ui->dateLabel->setProperty("dashboard-label-type", "small");
    ui->statusLabel->setProperty("dashboard-label-type", "small");
    ui->dateIcon->setPixmap(QPixmap(QStringLiteral(":/images/common-icons/grey-clock.png")));
    ui->readerIcon->setPixmap(QPixmap(QStringLiteral(":/images/common-icons/grey-area.png")));
    dashboardtile::setUpTable(model, ui->table, QStringLiteral("AlertsDashboardWidget"), *mainWindow);
    setCursor(Qt::PointingHandCursor);
    connect(this, &DashboardWidgetBase::clicked, this, &AlertsDashboardWidget::openAlertList, Qt::DirectConnection);
}

void AlertsDashboardWidget::openAlertList()
{
    db::SavedFilterFilter filter;
    filter.initEventFilter()->setOnlyAlerts(true);
    mainWindow->changePage(typeid(common::IEventListPage), {}, uihelper::wrapPageFilter(filter), true, std::nullopt);
}

QString AlertsDashboardWidget::title()
{
    return tr("Alerts");
}

void AlertsDashboardWidget::beforeResize() {}

void AlertsDashboardWidget::afterResize()
{
    if (isInitialized())
        dashboardtile::shareColumns(ui->table, 4);
}

int AlertsDashboardWidget::widgetType()
{
    return int(DashboardWidgetType::Alerts);
}

DashboardWidgetBase::RequiredPrivilege AlertsDashboardWidget::requiredPrivilege()
{
    return {common::Privilege::of<common::IMonitoringPageVexa>(), db::AdminPrivilegeAccessLevel::ReadAccess};
}

void AlertsDashboardWidget::showCollapsedData()
{
    if (!isInitialized())
        return;
    const auto value = [this](const char* key) { return collapsedData.value(QLatin1String(key)); };
    ui->alertCountLabel->setText(QString::number(value("alert_count").toInt()));
    ui->uploaderNameLabel->setText(collapsedData.contains(QStringLiteral("alert_type")) ? value("alert_type").toString()
                                                                                        : tr("No alert"));
    ui->dateLabel->setText(
        collapsedData.contains(QStringLiteral("alert_date"))
            ? value("alert_date").toDateTime().toString(common::DateTimeFormats::defaultDateTimeFormat)
            : tr("No last date"));
    ui->statusLabel->setText(collapsedData.contains(QStringLiteral("alert_place")) ? common::Localizer::localize(
                                 value("alert_place").toString(), QStringLiteral("Door name"))
                                                                                   : tr("No last reader"));
}

void AlertsDashboardWidget::showExpandedData()
{
    model->setRows(expandedRows);
}

void AlertsDashboardWidget::showExpandedView()
{
    if (!isInitialized())
        return;
    setCursor(Qt::ArrowCursor);
    ui->mainStackedWidget->setCurrentIndex(1);
}

void AlertsDashboardWidget::showCollapsedView()
{
    if (!isInitialized())
        return;
    setCursor(Qt::PointingHandCursor);
    ui->mainStackedWidget->setCurrentIndex(0);
}

} // namespace sarvik::client
