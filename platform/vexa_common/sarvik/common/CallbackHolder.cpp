#include "sarvik/common/CallbackHolder.h"

#include "sarvik/common/CallbackCleaner.h"
#include "sarvik/common/ICallback.h"

#include <QObject>
#include <QThread>

#include <algorithm>
#include <mutex>
#include <vector>

namespace sarvik::common {

struct CallbackHolder::Private
{
    std::mutex mutex;
    std::vector<std::shared_ptr<CallbackCleaner>> cleaners;
    QObject* context = nullptr;
};

CallbackHolder::CallbackHolder(bool providesContext) : d(std::make_unique<Private>())
{
    if (providesContext)
        d->context = new QObject;
}

CallbackHolder::~CallbackHolder()
{
    std::vector<std::shared_ptr<CallbackCleaner>> cleaners;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        cleaners.swap(d->cleaners);
    }
    for (const auto& cleaner : cleaners)
        cleaner->getCallback()->doCleanup();
    if (!d->context)
        return;
    if (d->context->thread() == QThread::currentThread())
        delete d->context;
    else
        d->context->deleteLater();
}

QObject* CallbackHolder::provideContext() const
{
    return d->context;
}

void CallbackHolder::registerCallback(std::shared_ptr<CallbackCleaner> cleaner)
{
    // Cleaned-up callbacks need no holder any more; they are let go outside
    // the lock, since their destruction may run arbitrary code.
    std::vector<std::shared_ptr<CallbackCleaner>> released;
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto removed = std::stable_partition(d->cleaners.begin(), d->cleaners.end(),
                                               [](const auto& held) { return !held->getCallback()->isRemoved(); });
    released.assign(std::make_move_iterator(removed), std::make_move_iterator(d->cleaners.end()));
    d->cleaners.erase(removed, d->cleaners.end());
    d->cleaners.push_back(std::move(cleaner));
}

} // namespace sarvik::common
