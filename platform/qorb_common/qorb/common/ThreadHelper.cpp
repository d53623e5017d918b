/*
 * Runs a function on another thread by queuing it to a temporary QObject that was moved there. The
 * non-blocking path moves the function into the queued call and logs a failure; the blocking path
 * waits and rethrows the exception in the caller.
 */
#include "qorb/common/ThreadHelper.h"

#include "qorb/common/ExceptionText.h"
#include "qorb/common/QorbLogging.h"
#include "qorb/common/WorkerBlockScope.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <exception>
#include <stdexcept>

namespace qorb::common {

void ThreadHelper::dispatchToThread(QThread* thread, std::function<void()> function, bool blocking)
{
    if (!thread)
        throw std::invalid_argument("dispatchToThread needs a target thread.");
    // A blocking queued call to the current thread would deadlock, so the function runs directly
    // and its exceptions reach the caller unaided.
    if (blocking && thread == QThread::currentThread()) {
        function();
        return;
    }
    // A context object living on the target thread carries the call there.
    auto* context = new QObject;
    context->moveToThread(thread);
    if (!blocking) {
        QMetaObject::invokeMethod(
            context,
            [context, function = std::move(function)] {
                try {
                    function();
                } catch (...) {
                    qCWarning(lcQorbCommon).noquote()
                        << "Dispatched call failed:" << describeException(std::current_exception());
                }
                // Deleted through the event loop of the thread the object now belongs to.
                context->deleteLater();
            },
            Qt::QueuedConnection);
        return;
    }
    std::exception_ptr error;
    {
        // Lends the worker's pool slot only while waiting; the block takes it back before an
        // exception is rethrown.
        WorkerBlockScope lend;
        // Capturing the locals by reference works because this call returns only after the lambda
        // has finished.
        QMetaObject::invokeMethod(
            context,
            [context, &error, &function] {
                try {
                    function();
                } catch (...) {
                    error = std::current_exception();
                }
                context->deleteLater();
            },
            Qt::BlockingQueuedConnection);
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace qorb::common
