#include "monitor/DashboardWidgetBase.h"

#include "ClientLogging.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "ui_DashboardWidgetBase.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Privilege.h"

#include <QApplication>
#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace sarvik::client {

namespace {

const char* expandType(bool expanded)
{
    return expanded ? "collapse" : "expand";
}

} // namespace

DashboardWidgetBase::DashboardWidgetBase(const DashboardTileServices& services, bool expanded, QWidget* parent)
    : QWidget(parent), TaskManager(services.taskService), expandedFlag(expanded)
{
    setMouseTracking(true);
}

DashboardWidgetBase::~DashboardWidgetBase()
{
    cancelAll();
    delete ui;
}

DashboardWidgetBase::TaskPtr DashboardWidgetBase::currentViewData()
{
    return expandedFlag ? loadExpandedData() : loadCollapsedData();
}

void DashboardWidgetBase::showCurrentViewData()
{
    if (expandedFlag)
        showExpandedData();
    else
        showCollapsedData();
}

void DashboardWidgetBase::initialLoad()
{
    const TaskPtr task = currentViewData();
    task->onFinished(this, [this](TaskPtr) {
        buildFrame();
        initializedFlag = true;
        if (expandedFlag)
            showExpandedView();
        else
            showCollapsedView();
        showCurrentViewData();
        setStyleSheet(qApp->styleSheet());
        show();
        emit initialized();
    });
    task->onFailed(this, [this](TaskPtr) { showLoadError(); });
    task->addMaintainedObject(makeOverlaySpinnerOn(this, true, QString(), true), true);
    runManagedTask(task);
}

void DashboardWidgetBase::runManagedTask(const TaskPtr& task)
{
    addManagedTaskBase(task, true, qorb::common::CancelOnExit);
    task->runUnmanaged();
}

void DashboardWidgetBase::buildFrame()
{
    ui = new Ui::DashboardWidgetBase;
    ui->setupUi(this);
    ui->titleLabel->setText(title());
    ui->frame->setMouseTracking(true);
    ui->header->setMouseTracking(true);
    ui->header->setCursor(Qt::ArrowCursor);
    ui->expandButton->setProperty("type", expandType(expandedFlag));
    connect(ui->expandButton, &QPushButton::clicked, this, &DashboardWidgetBase::toggleExpand);
    connect(ui->removeButton, &QPushButton::clicked, this, &DashboardWidgetBase::remove);
    setupContent(ui->widget);
}

void DashboardWidgetBase::showLoadError()
{
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Error loading widget"), this);
    label->setObjectName(QStringLiteral("errorLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 20pt"));
    layout->addWidget(label);
}

void DashboardWidgetBase::reload()
{
    if (!initializedFlag)
        return;
    const bool expanded = expandedFlag;
    const TaskPtr task = currentViewData();
    task->onFinished(this, [this, expanded](TaskPtr) {
        if (expanded)
            showExpandedData();
        else
            showCollapsedData();
    });
    task->onFailed(this, [](TaskPtr) { qCWarning(lcSarvikClient) << "Error during reloading widget data"; });
    runManagedTask(task);
}

void DashboardWidgetBase::toggleExpand()
{
    if (!ui)
        return;
    expandedFlag = !expandedFlag;
    ui->expandButton->setProperty("type", expandType(expandedFlag));
    if (expandedFlag) {
        showExpandedView();
        emit expand();
    } else {
        showCollapsedView();
        emit collapse();
    }
    ui->expandButton->style()->unpolish(ui->expandButton);
    ui->expandButton->style()->polish(ui->expandButton);
    reload();
}

void DashboardWidgetBase::mousePressEvent(QMouseEvent* event)
{
    if (!initializedFlag)
        return;
    const QRect headerArea(0, 0, ui->header->width(), ui->header->height());
    if (headerArea.contains(event->pos()))
        emit startDragging();
    else
        emit clicked();
}

} // namespace sarvik::client
