#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <memory>

namespace qorb::common {
class AsyncTask;
class AsyncTaskService;
} // namespace qorb::common

namespace sarvik::common {
class IBenchmarkAPIService;
}

namespace Ui {
class BenchmarkRowWidget;
}

// One query of the benchmark dialog: its name, last measured time, progress
// and its own Run and Stop. The row always holds a fresh task of its query,
// made anew after each end. A failed query puts the row back to idle.
class BenchmarkRowWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TypeCount = 10;

    BenchmarkRowWidget(int type, std::shared_ptr<sarvik::common::IBenchmarkAPIService> benchmarks,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService, QWidget* parent);
    ~BenchmarkRowWidget() override;

    // The query's fixed name, not translated.
    static QString nameOf(int type);

    QString getName() const;
    QDateTime getStartTime() const;
    void setStartTime(const QDateTime& time);
    void setLastRunTime(const QString& text);
    // The task a tool-bar run is to run, the row shown running.
    std::shared_ptr<qorb::common::AsyncTask> prepareForRun();
    bool isStartedByRun() const;
    void resetAfterRun();

Q_SIGNALS:
    void startButtonPressed();
    void stopButtonPressed();
    void BenchmarkTaskFinished();
    void taskFinished();
    void taskCanceled();
    void taskProgressed(int progress);

public Q_SLOTS:
    void onTaskFinished();
    void onTaskCanceled();
    void onTaskProgressed(int progress);

private:
    void createTask(bool setName);
    void onRunClicked();
    void onStopClicked();
    void showRunning();
    // Run shown; Stop and the progress hidden, the progress at 0.
    void showIdle();

    Ui::BenchmarkRowWidget* ui;
    QString name;
    QDateTime startTime;
    const int type;
    int runState = 0;
    std::shared_ptr<qorb::common::AsyncTask> task;
    const std::shared_ptr<sarvik::common::IBenchmarkAPIService> benchmarks;
    const std::shared_ptr<qorb::common::AsyncTaskService> taskService;
};
