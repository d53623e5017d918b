/*
 * Builds a row per benchmark query, stamps its start time and turns its finish and stop signals
 * into log lines with the milliseconds gone by. A row can run by itself, or the tool bar runs them
 * all as one group task, in sequence or in parallel. The running flag covers such a group from
 * click to end; a run from a row's own button does not set it. When a sequence ends, rows whose
 * tasks never ended are reset.
 */
#include "settings/BenchmarkTestDialog.h"

#include "settings/BenchmarkRowWidget.h"

#include "ui_BenchmarkTestDialog.h"

#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QDateTime>
#include <QPushButton>
#include <QScrollBar>

namespace sarvik::client {

namespace {

constexpr int ClearId = 6;
constexpr int RunAllId = 133;
constexpr int RunParallelId = 134;

} // namespace

BenchmarkTestDialog::BenchmarkTestDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<common::IBenchmarkAPIService> benchmarks)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), benchmarks(std::move(benchmarks)),
      ui(new Ui::BenchmarkTestDialog())
{
    Q_ASSERT(this->benchmarks);
    signalObject();
}

BenchmarkTestDialog::~BenchmarkTestDialog()
{
    delete ui;
}

DialogBase::TaskPtr BenchmarkTestDialog::loadData()
{
    return getTaskService()->createNoOpTask();
}

void BenchmarkTestDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->benchmarksLabel, ui->logsLabel}, "dialog-header", QStringLiteral("h2"));
    addRows();
    // The two numbers work as a ratio when they do not add up to the splitter's real size, so the
    // first pane gets about two thirds and the second one third.
    ui->splitter->setSizes({200, 100});
    connect(ui->cancelButton, &QPushButton::pressed, this, &BenchmarkTestDialog::reject);
    initToolBar();
}

void BenchmarkTestDialog::addRows()
{
    for (int type = 0; type < BenchmarkRowWidget::TypeCount; ++type) {
        auto* row = new BenchmarkRowWidget(type, benchmarks, getTaskService(), this);
        ui->benchmarkLayout->layout()->addWidget(row);
        rows << row;
        connect(row, &BenchmarkRowWidget::startButtonPressed, this,
                [row] { row->setStartTime(QDateTime::currentDateTime()); });
        connect(row, &BenchmarkRowWidget::stopButtonPressed, this,
                [this, row] { writeLine(*row, tr(" stopped after ")); });
        connect(row, &BenchmarkRowWidget::BenchmarkTaskFinished, this, [this, row] {
            const qint64 elapsed = writeLine(*row, tr(" finished in "));
            row->setLastRunTime(tr("%1 ms").arg(elapsed));
        });
    }
}

void BenchmarkTestDialog::initToolBar()
{
    toolBar = SmartToolBar::SmartToolBarFactory(ui->toolbarWrapper);
    if (!authContext->requirePrivilege(common::Privilege::of<common::ISettingsPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        return;
    const auto whileRunning = [this]() -> std::optional<QString> {
        if (running)
            return tr("Tasks are already running. Please wait until they finish!");
        return std::nullopt;
    };
    toolBar->addToolButton(
        ClearId, tr("Clear"), [this] { onClearClicked(); }, [] { return std::nullopt; });
    toolBar->addToolButton(
        RunAllId, tr("Run All"), [this] { onRunAllClicked(); }, whileRunning);
    toolBar->addToolButton(
        RunParallelId, tr("Run All Parallel"), [this] { onRunParallelClicked(); }, whileRunning);
    toolBar->updateToolBar();
}

qint64 BenchmarkTestDialog::writeLine(const BenchmarkRowWidget& row, const QString& what)
{
    // The difference is taken from the system clock: a start at 10:00:00.000 and an end at
    // 10:00:01.250 give 1250, logged for instance as "Last events finished in 1250 ms". Changing
    // the clock during a run shifts the figure.
    const qint64 elapsed = QDateTime::currentDateTime().toMSecsSinceEpoch() - row.getStartTime().toMSecsSinceEpoch();
    ui->logMsg->setPlainText(ui->logMsg->toPlainText() + row.getName() + what + QString::number(elapsed) + tr(" ms")
                             + QLatin1Char('\n'));
    // Replacing the whole text puts the view back at the top, so the scroll bar must be moved
    // after it.
    ui->logMsg->verticalScrollBar()->setValue(ui->logMsg->verticalScrollBar()->maximum());
    return elapsed;
}

void BenchmarkTestDialog::onClearClicked()
{
    ui->logMsg->clear();
}

void BenchmarkTestDialog::onRunAllClicked()
{
    runAll(false);
}

void BenchmarkTestDialog::onRunParallelClicked()
{
    runAll(true);
}

void BenchmarkTestDialog::runAll(bool parallel)
{
    // The flag goes up before the tool bar update, since the buttons' whileRunning check reads it.
    running = true;
    if (toolBar)
        toolBar->updateToolBar();
    QList<std::shared_ptr<qorb::common::AsyncTask>> tasks;
    // Every row's time runs from the click itself, not from its turn in this loop.
    const QDateTime clicked = QDateTime::currentDateTime();
    for (BenchmarkRowWidget* row : qAsConst(rows)) {
        // prepareForRun emits startButtonPressed, whose handler stamps the present time, so the
        // click time has to be set after it. In a sequence of queries lasting 100 ms each, the
        // first three therefore report about 100, 200 and 300 ms.
        tasks << row->prepareForRun();
        row->setStartTime(clicked);
    }
    const auto group = parallel ? getTaskService()->createParallel(tasks) : getTaskService()->createSequence(tasks);
    // A sequence stops at a failed or cancelled query: the rows it never
    // reached are put back.
    group->onEnded(this, [this, parallel](std::shared_ptr<qorb::common::AsyncTask>, bool) {
        running = false;
        if (toolBar)
            toolBar->updateToolBar();
        if (parallel)
            return;
        // Rows whose own end handler has run are past the started state and are skipped, so a
        // finished row keeps its full progress bar.
        for (BenchmarkRowWidget* row : qAsConst(rows)) {
            if (row->isStartedByRun())
                row->resetAfterRun();
        }
    });
    // Started last, after the end handler is attached, so that even a group that ends at once
    // clears the running flag.
    group->runUnmanaged();
}

} // namespace sarvik::client
