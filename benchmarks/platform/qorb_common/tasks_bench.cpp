// Dispatch overhead of the task framework against bare QtConcurrent::run
// plus a queued call back to the main thread, N short tasks each.

#include "BenchTiming.h"

#include "qorb/common/AsyncTaskService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int taskCount = 20000;
constexpr int rounds = 5;

std::atomic<quint64> sink{0};

void shortWork(int seed)
{
    quint64 value = quint64(seed);
    for (int i = 0; i < 64; ++i)
        value = value * 6364136223846793005ULL + 1442695040888963407ULL;
    sink += value;
}

// Submits count tasks through `submit`, whose continuation calls `arrived`
// on the main thread, and returns the milliseconds until all have arrived.
double measure(int count, const std::function<void(int, std::function<void()>)>& submit)
{
    QEventLoop loop;
    int arrivedCount = 0;
    const std::function<void()> arrived = [&] {
        if (++arrivedCount == count)
            loop.quit();
    };
    return bench::elapsedMs([&] {
        for (int i = 0; i < count; ++i)
            submit(i, arrived);
        if (arrivedCount < count)
            loop.exec();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    auto service = std::make_shared<qorb::common::AsyncTaskService>();

    const auto ours = [&](int i, std::function<void()> arrived) {
        service->createTask([i](auto) { shortWork(i); })
            ->onFinished([arrived = std::move(arrived)](auto) { arrived(); }, true)
            ->runUnmanaged();
    };
    const auto baseline = [&](int i, std::function<void()> arrived) {
        QtConcurrent::run([i, arrived = std::move(arrived)] {
            shortWork(i);
            QMetaObject::invokeMethod(qApp, arrived, Qt::QueuedConnection);
        });
    };

    // Warm up both pools.
    measure(2000, ours);
    measure(2000, baseline);

    std::vector<double> ourTimes;
    std::vector<double> baselineTimes;
    for (int round = 0; round < rounds; ++round) {
        ourTimes.push_back(measure(taskCount, ours));
        baselineTimes.push_back(measure(taskCount, baseline));
    }
    const double ourMs = bench::median(ourTimes);
    const double baselineMs = bench::median(baselineTimes);
    std::printf("tasks: %d short tasks with a main-thread continuation, median of %d rounds\n", taskCount, rounds);
    std::printf("qorb tasks:                  %9.2f ms\n", ourMs);
    std::printf("QtConcurrent + queued call:  %9.2f ms\n", baselineMs);
    std::printf("ratio tasks_dispatch %.2f\n", ourMs / baselineMs);
    return 0;
}
