/*
 * Runs one of ten fixed benchmark queries and shows its state through the Run and Stop buttons and
 * a progress bar. A row's type number picks an entry in a fixed table, and that entry's function
 * makes the task. The task's continuations re-emit its news as signals, to which the row itself
 * connects and its owner can too. An end, whatever its outcome, replaces the spent task, so the
 * next run finds a new one. A run starts from the row's own button or from a caller that takes the
 * task out of prepareForRun.
 */
#include "settings/BenchmarkRowWidget.h"

#include "ui_BenchmarkRowWidget.h"

#include "helpers/uihelper.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IBenchmarkAPIService.h"

#include <QLayout>

#include <array>

namespace {

using Start = std::function<std::shared_ptr<qorb::common::AsyncTask>(sarvik::common::IBenchmarkAPIService&)>;

struct Query
{
    const char* name;
    Start start;
};

// The position in the table is the type number, so a new entry also needs TypeCount raised, and
// moving one changes which query a number means. Too few entries would still compile and leave a
// null name and an empty function, which throws when called.
const std::array<Query, BenchmarkRowWidget::TypeCount>& queries()
{
    using Service = sarvik::common::IBenchmarkAPIService;
    static const std::array<Query, BenchmarkRowWidget::TypeCount> all{{
        {"User filters", [](Service& s) { return s.benchmarkUserFilters(); }},
        {"User filters with data", [](Service& s) { return s.benchmarkUserFiltersWithData(); }},
        {"Queried user filters", [](Service& s) { return s.benchmarkQueriedUserFilters(); }},
        {"Queried user filters with data", [](Service& s) { return s.benchmarkQueriedUserFiltersWithData(); }},
        {"Calendar entries", [](Service& s) { return s.benchmarkCalendarEntries(); }},
        {"Calendar entries with data", [](Service& s) { return s.benchmarkCalendarEntriesWithData(); }},
        {"Last events", [](Service& s) { return s.benchmarkLastEvents(); }},
        {"Last events with data", [](Service& s) { return s.benchmarkLastEventsWithData(); }},
        {"Upload history", [](Service& s) { return s.benchmarkUploadHistory(); }},
        {"Upload history with data", [](Service& s) { return s.benchmarkUploadHistoryWithData(); }},
    }};
    return all;
}

// A task stopped before its start counts as canceled just like one stopped in mid-run; what
// remains of the unsuccessful ends is then a failure.
bool wasCanceled(const qorb::common::AsyncTask& task)
{
    const auto state = task.getState();
    return state == qorb::common::AsyncTask::Canceled || state == qorb::common::AsyncTask::CanceledBeforeStart;
}

} // namespace

BenchmarkRowWidget::BenchmarkRowWidget(int type, std::shared_ptr<sarvik::common::IBenchmarkAPIService> benchmarks,
                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService, QWidget* parent)
    : QWidget(parent), ui(new Ui::BenchmarkRowWidget), type(type), benchmarks(std::move(benchmarks)),
      taskService(std::move(taskService))
{
    // The members are checked through this because the pointer parameters of the same names have
    // been moved from and are null by now.
    Q_ASSERT(type >= 0 && type < TypeCount && this->benchmarks && this->taskService);
    ui->setupUi(this);
    ui->progressBar->setValue(0);
    ui->stopButton->hide();
    ui->runButton->show();
    ui->progressBar->hide();
    ui->lastRunTimeLabel->hide();
    ui->horizontalLayout->setSizeConstraint(QLayout::SetMinimumSize);
    sarvik::client::uihelper::setStyleProperty(ui->runButton, "highlight", QStringLiteral("default"), true);
    createTask(true);
    connect(this, &BenchmarkRowWidget::taskFinished, this, &BenchmarkRowWidget::onTaskFinished);
    connect(this, &BenchmarkRowWidget::taskCanceled, this, &BenchmarkRowWidget::onTaskCanceled);
    connect(this, &BenchmarkRowWidget::taskProgressed, this, &BenchmarkRowWidget::onTaskProgressed);
    connect(ui->runButton, &QPushButton::clicked, this, [this] { onRunClicked(); });
    connect(ui->stopButton, &QPushButton::clicked, this, [this] { onStopClicked(); });
}

BenchmarkRowWidget::~BenchmarkRowWidget()
{
    delete ui;
}

QString BenchmarkRowWidget::nameOf(int type)
{
    return QString::fromLatin1(queries().at(std::size_t(type)).name);
}

QString BenchmarkRowWidget::getName() const
{
    return name;
}

QDateTime BenchmarkRowWidget::getStartTime() const
{
    return startTime;
}

void BenchmarkRowWidget::setStartTime(const QDateTime& time)
{
    startTime = time;
}

void BenchmarkRowWidget::setLastRunTime(const QString& text)
{
    ui->lastRunTimeLabel->setText(text);
    ui->lastRunTimeLabel->show();
}

// The continuations take the row as their context: none runs once it is gone,
// while the task itself runs on to its end.
void BenchmarkRowWidget::createTask(bool setName)
{
    task = queries().at(std::size_t(type)).start(*benchmarks);
    if (setName) {
        name = nameOf(type);
        ui->apiCallNameLabel->setText(name);
    }
    task->onProgress(this,
                     [this](std::shared_ptr<qorb::common::AsyncTask>, int progress) { emit taskProgressed(progress); });
    task->onFinished(this, [this](std::shared_ptr<qorb::common::AsyncTask>) { emit taskFinished(); });
    task->onCanceled(this, [this](std::shared_ptr<qorb::common::AsyncTask>) { emit taskCanceled(); });
    task->onEnded(this, [this](std::shared_ptr<qorb::common::AsyncTask> ended, bool success) {
        // A failed query would otherwise leave the row running with nothing to stop.
        if (!success && !wasCanceled(*ended))
            showIdle();
        createTask(false);
        // Any value but 1 tells isStartedByRun that this row's task did end, so it needs no second
        // replacement.
        runState = 2;
    });
}

void BenchmarkRowWidget::showRunning()
{
    ui->runButton->hide();
    ui->stopButton->show();
    ui->progressBar->setValue(0);
    ui->progressBar->show();
}

void BenchmarkRowWidget::showIdle()
{
    ui->runButton->show();
    ui->stopButton->hide();
    ui->progressBar->setValue(0);
    ui->progressBar->hide();
}

void BenchmarkRowWidget::onRunClicked()
{
    emit startButtonPressed();
    showRunning();
    if (task)
        task->runUnmanaged();
}

void BenchmarkRowWidget::onStopClicked()
{
    emit stopButtonPressed();
    if (!task || !task->isRunning())
        return;
    task->cancel();
    // The idle state is shown at once, without waiting for the cancellation to be reported;
    // onTaskCanceled then sets the same state again, which changes nothing.
    showIdle();
}

void BenchmarkRowWidget::onTaskProgressed(int progress)
{
    ui->progressBar->setValue(progress);
}

void BenchmarkRowWidget::onTaskFinished()
{
    // The bar stays visible and full after a finish, which is why showIdle, which would empty and
    // hide it, is not used here.
    ui->progressBar->setValue(100);
    ui->runButton->show();
    ui->stopButton->hide();
    emit BenchmarkTaskFinished();
}

void BenchmarkRowWidget::onTaskCanceled()
{
    showIdle();
}

// Hands the task out without running it; the caller has to run it. State 1 stays until the task
// ends, which lets the owner tell later which rows were never reached. The start signal fires here
// too, so a caller that wants another start time must set it after this call.
std::shared_ptr<qorb::common::AsyncTask> BenchmarkRowWidget::prepareForRun()
{
    runState = 1;
    emit startButtonPressed();
    showRunning();
    return task ? task : taskService->createNoOpTask();
}

bool BenchmarkRowWidget::isStartedByRun() const
{
    return runState == 1;
}

void BenchmarkRowWidget::resetAfterRun()
{
    createTask(false);
    showIdle();
}
