#include "sarvik/common/DeadlineJoin.h"

#include "sarvik/common/CommonLogging.h"

#include <QDebug>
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
    // As QThread::wait does: a wait for its own thread would last until the deadline, and fn would run late.
    if (QThread::currentThread() == receiver->thread()) {
        qCWarning(lcVexaCommon) << "DeadlineJoin::runOn: the call would wait for its own thread; it is not run.";
        return false;
    }
    // A call dropped unrun still releases as it goes.
    const auto ran = std::make_shared<QSemaphore>();
    std::shared_ptr<void> released(nullptr, [ran](void*) { ran->release(); });
    QMetaObject::invokeMethod(
        receiver, [fn = std::move(fn), released = std::move(released)] { fn(); }, Qt::QueuedConnection);
    return ran->tryAcquire(1, msLeft(deadline));
}

} // namespace sarvik::common
