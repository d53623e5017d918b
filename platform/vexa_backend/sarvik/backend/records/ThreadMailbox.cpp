/*
 * Runs posted functions on the given thread by queueing them to an object that lives there; the
 * first post starts the thread.
 */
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
    // Held until the function is queued, so once close has returned no post can add another; those
    // already queued stay.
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

} // namespace sarvik::backend
