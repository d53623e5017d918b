/*
 * Passes each plate read to the callbacks registered for exactly that recognizer and channel,
 * keeping the listeners in a registry and the numbering in a map behind a mutex.
 */
#include "sarvik/backend/monitoring/private/PlateRecognitions.h"

namespace sarvik::backend {

void PlateRecognitions::start(int recognizerId, int channel, const CallbackPtr& callback)
{
    _listeners->add(callback, {recognizerId, channel});
}

void PlateRecognitions::stop(int recognizerId, int channel)
{
    const QPair<int, int> stopped{recognizerId, channel};
    _listeners->removeIf([&stopped](const QUuid&, const QPair<int, int>& listened) { return listened == stopped; });
}

void PlateRecognitions::read(const PlateReaderGateway::PlateRead& read)
{
    common::LPRResult result;
    result.lprId_ = read.recognizerId;
    result.lprChannel_ = read.channel;
    result.licensePlate_ = read.plate;
    result.timestamp_ = read.time;
    {
        // Numbered as the recognizer sends them, wrapping like its 16-bit counter.
        const std::lock_guard<std::mutex> lock(_mutex);
        // The channels of a recognizer share one counter, which advances even when nobody listens.
        // The first read gets 1, and 65535 is followed by 0. The lock ends before the callbacks
        // run, so a slow one does not block numbering.
        result.sequence_ = ++_sequences[read.recognizerId];
    }
    const QPair<int, int> at{read.recognizerId, read.channel};
    for (const auto& callback : _listeners->select([&at](const QPair<int, int>& listened) { return listened == at; })) {
        if (ListenerCallback::isLive(callback))
            callback->call(Recognition(result));
    }
}

} // namespace sarvik::backend
