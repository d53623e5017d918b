#include "sarvik/common/DeadlineJoin.h"

#include <QMetaObject>
#include <QObject>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace sarvik::common {

int DeadlineJoin::msLeft(QDeadlineTimer deadline)
{
    return deadline.isForever() ? -1 : int(qMax<qint64>(0, deadline.remainingTime()));
}

bool DeadlineJoin::runOn(QObject* receiver, std::function<void()> fn, QDeadlineTimer deadline)
{
    Q_ASSERT(QThread::currentThread() != receiver->thread());
    // A call dropped unrun still releases as it goes.
    const auto ran = std::make_shared<QSemaphore>();
    std::shared_ptr<void> released(nullptr, [ran](void*) { ran->release(); });
    QMetaObject::invokeMethod(
        receiver, [fn = std::move(fn), released = std::move(released)] { fn(); }, Qt::QueuedConnection);
    return ran->tryAcquire(1, msLeft(deadline));
}

} // namespace sarvik::common
