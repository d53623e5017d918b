#include "sarvik/backend/devices/DeviceWriter.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/records/ThreadMailbox.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <future>

namespace sarvik::backend {

namespace {

void runLogged(const std::function<void()>& job)
{
    try {
        job();
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote() << "A device report was not stored:" << error.what();
    }
}

} // namespace

DeviceWriter::DeviceWriter(Mode mode, std::shared_ptr<SimClock> clock)
    : _mode(mode), _clock(std::move(clock)), _mailbox(std::make_shared<ThreadMailbox>(&_thread)),
      _alive(std::make_shared<int>(0))
{
    _thread.setObjectName(QStringLiteral("Device writer"));
}

DeviceWriter::~DeviceWriter()
{
    stop(-1);
}

bool DeviceWriter::post(std::function<void()> job)
{
    if (_mode == Mode::OwnThread)
        return _mailbox->post([job = std::move(job)] { runLogged(job); });
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (!_alive)
            return false;
    }
    runLogged(job);
    return true;
}

void DeviceWriter::later(qint64 delayMs, std::function<void()> job)
{
    _clock->schedule(delayMs,
                     [alive = std::weak_ptr<int>(_alive), mailbox = std::weak_ptr<ThreadMailbox>(_mailbox), this,
                      job = std::move(job)] {
                         if (alive.expired())
                             return;
                         if (_mode == Mode::Inline)
                             post(job);
                         else if (const auto box = mailbox.lock())
                             box->post([job] { runLogged(job); });
                     });
}

bool DeviceWriter::attempt(const std::function<void()>& store, QString* reason)
{
    try {
        store();
        return true;
    } catch (const std::exception& error) {
        *reason = QString::fromUtf8(error.what());
        return false;
    }
}

void DeviceWriter::storeState(const QString& key, const QString& what, std::function<void()> store,
                              std::function<void()> again)
{
    post([this, key, what, store = std::move(store), again = std::move(again)] {
        QString reason;
        if (!attempt(store, &reason))
            wait({key, what, again}, qPrintable(reason));
    });
}

void DeviceWriter::wait(const Waiting& state, const char* reason)
{
    bool plan = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        bool known = false;
        for (Waiting& each : _waiting) {
            if (each.key == state.key) {
                each = state;
                known = true;
            }
        }
        if (!known) {
            _waiting << state;
            qCWarning(lcVexaBackend).noquote()
                << "The" << state.what << "was not stored:" << reason
                << "- it waits and is stored from the device once the store takes writes again.";
        }
        plan = !std::exchange(_retryPlanned, true);
    }
    if (plan)
        later(RetryMs, [this] { retry(); });
}

// In the order they began to wait; the first that still fails ends the
// round, as the ones after it would most likely fail the same way.
void DeviceWriter::retry()
{
    QList<Waiting> waiting;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _retryPlanned = false;
        waiting = _waiting;
    }
    for (const Waiting& state : waiting) {
        QString reason;
        if (!attempt(state.again, &reason)) {
            qCDebug(lcVexaBackend).noquote() << "The" << state.what << "still waits:" << reason;
            const std::lock_guard<std::mutex> lock(_mutex);
            if (!std::exchange(_retryPlanned, true))
                later(RetryMs, [this] { retry(); });
            return;
        }
        const std::lock_guard<std::mutex> lock(_mutex);
        _waiting.erase(std::remove_if(_waiting.begin(), _waiting.end(),
                                      [&](const Waiting& each) { return each.key == state.key; }),
                       _waiting.end());
        ++_storedLate;
    }
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_waiting.isEmpty() && _storedLate > 0) {
        qCInfo(lcVexaBackend).noquote() << "The store takes writes again:" << _storedLate
                                        << "device states that waited were stored.";
        _storedLate = 0;
    }
}

void DeviceWriter::retryNow()
{
    bool waiting = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        waiting = !_waiting.isEmpty();
    }
    if (waiting)
        post([this] { retry(); });
}

QStringList DeviceWriter::waitingStates() const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    QStringList keys;
    for (const Waiting& each : _waiting)
        keys << each.key;
    return keys;
}

bool DeviceWriter::flush(int timeoutMs)
{
    if (_mode == Mode::Inline)
        return true;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ran = done->get_future();
    if (!_mailbox->post([done] { done->set_value(); }))
        return true;
    return ran.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
}

bool DeviceWriter::stop(int timeoutMs)
{
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _alive.reset();
    }
    if (_mode == Mode::Inline)
        return true;
    Q_ASSERT(QThread::currentThread() != &_thread);
    // A thread never started has nothing to run, and may have no event loop
    // to run it in: the backend can end before the application object exists.
    _mailbox->closeAfter([this] { _thread.quit(); });
    return !_thread.isRunning() || _thread.wait(timeoutMs < 0 ? ULONG_MAX : static_cast<unsigned long>(timeoutMs));
}

} // namespace sarvik::backend
