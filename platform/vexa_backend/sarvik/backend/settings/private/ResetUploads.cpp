#include "sarvik/backend/settings/private/ResetUploads.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/devices/DeviceWriter.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/APIException.h"

#include <QDebug>

namespace sarvik::backend {

using common::APIException;

namespace {

bool refusedAs(const std::exception& error, const APIException::Code& code)
{
    const auto* refusal = dynamic_cast<const APIException*>(&error);
    return refusal && refusal->getCode() == code;
}

} // namespace

std::shared_ptr<ResetUploads> ResetUploads::create(std::shared_ptr<StoreEntityService> store,
                                                   std::shared_ptr<DeviceWriter> writer)
{
    return std::shared_ptr<ResetUploads>(new ResetUploads(std::move(store), std::move(writer)));
}

ResetUploads::ResetUploads(std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceWriter> writer)
    : _store(std::move(store)), _writer(std::move(writer)), _marks(_store)
{
}

void ResetUploads::setHooks(Hooks hooks)
{
    _hooks = std::move(hooks);
}

void ResetUploads::due(int acuId, const QString& serial, int operatorId)
{
    const QString reset = QUuid::createUuid().toString(QUuid::WithoutBraces);
    _marks.mark({acuId, operatorId, reset, serial});
    _store->transactions().afterCommit([weak = weak_from_this(), acuId, serial, operatorId, reset] {
        if (const auto self = weak.lock()) {
            const std::lock_guard<std::mutex> lock(self->_mutex);
            self->_due.insert(acuId, Due{operatorId, reset, serial, {}, false, self->_opened});
        }
    });
}

std::optional<QString> ResetUploads::dueReset(int acuId) const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.constFind(acuId);
    return due == _due.constEnd() ? std::nullopt : std::optional<QString>(due->reset);
}

std::optional<ResetUploads::Due> ResetUploads::current(int acuId, const QString& reset) const
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.constFind(acuId);
    return due == _due.constEnd() || due->reset != reset ? std::nullopt : std::optional<Due>(*due);
}

std::optional<ResetUploads::Due> ResetUploads::take(int acuId, const QString& reset)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.find(acuId);
    if (due == _due.end() || due->reset != reset)
        return std::nullopt;
    const Due taken = *due;
    _due.erase(due);
    return taken;
}

bool ResetUploads::initialised(int acuId, const QString& reset, bool succeeded)
{
    if (succeeded) {
        if (!current(acuId, reset))
            return false;
        attempt(acuId, reset);
        return true;
    }
    if (!take(acuId, reset))
        return false;
    // Not initialised, it must be reset again: the mark goes with this reset.
    dropMark(acuId, reset);
    return true;
}

void ResetUploads::resume()
{
    quint64 opened = 0;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        opened = ++_opened;
    }
    onTheWriter([opened](ResetUploads& self) { self.readMarks(opened); }, false);
}

// Those due in this program stay as they are unless their database closed
// (a reset since the opening is not read yet, perhaps); what waits for the
// store is tried again, as the closing dropped what the writer had planned.
void ResetUploads::readMarks(quint64 opened)
{
    QList<ResetUploadMarks::Mark> marks;
    try {
        _marks.install();
        marks = _marks.all();
    } catch (const std::exception& error) {
        qCWarning(lcVexaBackend).noquote() << "The reset controllers' due uploads could not be read:" << error.what()
                                           << "- they are read again once the store answers.";
        onTheWriter([opened](ResetUploads& self) { self.readMarks(opened); }, true);
        return;
    }
    QList<ResetUploadMarks::Mark> tried;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        if (opened != _opened)
            return; // read again for a later opening
        QHash<int, Due> due;
        for (auto it = _due.cbegin(); it != _due.cend(); ++it) {
            if (it->opened == opened)
                due.insert(it.key(), *it);
        }
        for (const auto& mark : marks) {
            if (due.contains(mark.acuId))
                continue; // reset since the opening: the end of its initialisation asks for the upload
            const auto known = _due.constFind(mark.acuId);
            const bool same = known != _due.cend() && known->reset == mark.reset;
            Due kept = same ? *known : Due{mark.operatorId, mark.reset, mark.serial, {}, false, opened};
            kept.opened = opened;
            if (!same)
                qCInfo(lcVexaBackend).noquote()
                    << "The upload of the reset controller" << mark.serial << "is due from before: it is made now.";
            if (kept.request.isNull())
                tried << mark;
            due.insert(mark.acuId, kept);
        }
        _due = due;
    }
    for (const auto& mark : tried)
        attempt(mark.acuId, mark.reset);
}

void ResetUploads::onTheWriter(std::function<void(ResetUploads&)> step, bool later)
{
    auto job = [weak = weak_from_this(), step = std::move(step)] {
        if (const auto self = weak.lock())
            step(*self);
    };
    if (later)
        _writer->later(DeviceWriter::RetryMs, std::move(job));
    else
        _writer->post(std::move(job));
}

void ResetUploads::attempt(int acuId, const QString& reset)
{
    const auto due = current(acuId, reset);
    if (!due || !_hooks.upload)
        return;
    bool waits = false;
    try {
        waits = _hooks.upload(acuId, due->operatorId, [weak = weak_from_this(), acuId, reset](const QUuid& requestId) {
            if (const auto self = weak.lock())
                self->accepted(acuId, reset, requestId);
        });
    } catch (const std::exception& error) {
        // The queue refuses a removed controller so; ResourceNotAvailable is its stop.
        met(acuId, reset, error, refusedAs(error, APIException::InvalidData), &ResetUploads::attempt);
        return;
    }
    if (!waits)
        complete(acuId, reset); // it holds what the store asks of it already
}

void ResetUploads::accepted(int acuId, const QString& reset, const QUuid& requestId)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto due = _due.find(acuId);
    if (due != _due.end() && due->reset == reset)
        due->request = requestId;
}

void ResetUploads::uploadEnded(int acuId, const QUuid& requestId, UploadQueue::Ending ending, const QString& message)
{
    QString reset;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto due = _due.find(acuId);
        if (due == _due.end() || due->request.isNull() || due->request != requestId)
            return;
        due->request = QUuid();
        reset = due->reset;
    }
    switch (ending) {
    case UploadQueue::Ending::Received:
        onTheWriter([acuId, reset](ResetUploads& self) { self.complete(acuId, reset); }, false);
        break;
    case UploadQueue::Ending::Refused:
        refused(acuId, reset, message, &ResetUploads::attempt);
        break;
    case UploadQueue::Ending::Failed:
        onTheWriter([acuId, reset, message](ResetUploads& self) { self.fail(acuId, reset, message); }, false);
        break;
    }
}

// Stored as initialised in the transaction that drops its mark, unless a
// later reset replaced the mark meanwhile.
void ResetUploads::complete(int acuId, const QString& reset)
{
    if (!current(acuId, reset))
        return;
    try {
        Transaction transaction(_store->transactions());
        if (!_marks.clear(acuId, reset))
            return;
        if (_hooks.received)
            _hooks.received(acuId);
        transaction.commit();
    } catch (const std::exception& error) {
        // The controller's store refuses a removed one so.
        met(acuId, reset, error,
            refusedAs(error, APIException::InvalidData) || refusedAs(error, APIException::ResourceNotAvailable),
            &ResetUploads::complete);
        return;
    }
    const auto done = take(acuId, reset);
    if (!done)
        return;
    if (done->waited)
        qCInfo(lcVexaBackend).noquote() << "The store takes writes again: the reset controller" << done->serial
                                        << "holds its configuration again.";
    if (_hooks.ended)
        _hooks.ended(acuId, std::nullopt);
}

void ResetUploads::fail(int acuId, const QString& reset, const QString& why)
{
    const auto done = take(acuId, reset);
    if (!done)
        return;
    qCWarning(lcVexaBackend).noquote() << "The reset controller" << done->serial
                                       << "did not get its configuration back:" << why;
    if (_hooks.ended)
        _hooks.ended(acuId, why);
    dropMark(acuId, reset);
}

void ResetUploads::dropMark(int acuId, const QString& reset)
{
    try {
        _marks.clear(acuId, reset);
    } catch (const std::exception& error) {
        qCDebug(lcVexaBackend).noquote() << "A reset controller's mark is dropped later:" << error.what();
        onTheWriter([acuId, reset](ResetUploads& self) { self.dropMark(acuId, reset); }, true);
    }
}

void ResetUploads::met(int acuId, const QString& reset, const std::exception& error, bool removed, Step step)
{
    const auto* refusal = dynamic_cast<const APIException*>(&error);
    const QString why = refusal ? refusal->getInfo() : QString::fromUtf8(error.what());
    if (removed)
        fail(acuId, reset, why); // it needs no configuration
    else
        refused(acuId, reset, why, step);
}

void ResetUploads::refused(int acuId, const QString& reset, const QString& why, Step step)
{
    QString serial;
    bool first = false;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        const auto due = _due.find(acuId);
        if (due == _due.end() || due->reset != reset)
            return;
        first = !std::exchange(due->waited, true);
        serial = due->serial;
    }
    if (first)
        qCWarning(lcVexaBackend).noquote()
            << "The upload of the reset controller" << serial << "waits for the store:" << why
            << "- it is tried again every" << DeviceWriter::RetryMs / 1000 << "seconds.";
    else
        qCDebug(lcVexaBackend).noquote() << "The upload of the reset controller" << serial << "still waits:" << why;
    onTheWriter([acuId, reset, step](ResetUploads& self) { (self.*step)(acuId, reset); }, true);
}

} // namespace sarvik::backend
