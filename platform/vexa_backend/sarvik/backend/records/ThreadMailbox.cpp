#include "sarvik/backend/records/ThreadMailbox.h"

#include <QObject>
#include <QThread>

#include <utility>

namespace sarvik::backend {

ThreadMailbox::ThreadMailbox(QThread* thread) : _thread(thread), _context(new QObject)
{
    _context->moveToThread(thread);
}

// The thread has ended by now: its owner waits for it first.
ThreadMailbox::~ThreadMailbox()
{
    delete _context;
}

bool ThreadMailbox::post(std::function<void()> fn)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    if (!_open)
        return false;
    QMetaObject::invokeMethod(_context, std::move(fn), Qt::QueuedConnection);
    if (!std::exchange(_started, true))
        _thread->start();
    return true;
}

void ThreadMailbox::close()
{
    const std::lock_guard<std::mutex> lock(_mutex);
    _open = false;
}

bool ThreadMailbox::closeAfter(std::function<void()> last)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const bool running = _open && _started;
    _open = false;
    if (running)
        QMetaObject::invokeMethod(_context, std::move(last), Qt::QueuedConnection);
    return running;
}

} // namespace sarvik::backend
