#pragma once

#include <functional>
#include <mutex>

class QObject;
class QThread;

namespace sarvik::backend {

// Posts work to a thread's event loop until closed; each posted function
// runs there in the order posted. The thread starts with the first work: the
// program builds the backend before its application object, and an event
// loop started then runs without one.
class ThreadMailbox
{
public:
    explicit ThreadMailbox(QThread* thread);
    ~ThreadMailbox();
    ThreadMailbox(const ThreadMailbox&) = delete;
    ThreadMailbox& operator=(const ThreadMailbox&) = delete;

    // False once closed.
    bool post(std::function<void()> fn);
    void close();

private:
    std::mutex _mutex;
    QThread* const _thread;
    QObject* const _context;
    bool _open = true;
    bool _started = false;
};

} // namespace sarvik::backend
