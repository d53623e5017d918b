// LeakSanitizer looks for leaks as the process exits, reading every thread's
// thread-local storage. A thread still ending at that moment (a pool worker
// let go with the application, a thread past its finished signal: Qt's threads
// are detached, so nobody joins them) can make its tracer crash ("Tracer
// caught signal 11"), and the test fails though nothing leaked. Static objects
// end before that check: this one waits until the process's threads settle.
#if defined(__SANITIZE_ADDRESS__)

#include <dirent.h>

#include <chrono>
#include <thread>

namespace {

int threadCount()
{
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        count += entry->d_name[0] != '.';
    closedir(tasks);
    return count;
}

struct ThreadsSettleAtExit
{
    ~ThreadsSettleAtExit()
    {
        using namespace std::chrono_literals;
        // Unchanged for 100 ms, or 3 s at most: threads that stay (idle
        // workers) are read safely, those ending get the time to end.
        int last = threadCount();
        int steady = 0;
        for (int step = 0; step < 150 && steady < 5; ++step) {
            std::this_thread::sleep_for(20ms);
            const int now = threadCount();
            steady = now == last ? steady + 1 : 0;
            last = now;
        }
    }
} settle;

} // namespace

#endif
