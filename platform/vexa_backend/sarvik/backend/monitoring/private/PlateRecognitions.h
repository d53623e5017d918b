#pragma once

#include "sarvik/backend/sessions/ListenerRegistry.h"
#include "sarvik/backend/devices/PlateReaderGateway.h"
#include "sarvik/common/dto/LPRResult.h"

#include <QHash>
#include <QPair>

#include <memory>
#include <mutex>
#include <optional>

namespace sarvik::backend {

// Who listens to the plates a recognizer's channel reads: each callback
// started for a channel hears every plate read there, as a result numbered by
// the recognizer, until its recognition is stopped or the callback is
// cleaned up. A read over a lost data socket never reaches the server, so
// nobody hears it.
class PlateRecognitions
{
public:
    using Recognition = std::optional<common::LPRResult>;
    using CallbackPtr = std::shared_ptr<common::Callback<Recognition>>;

    // Throws APIException(InvalidData) for a null callback.
    void start(int recognizerId, int channel, const CallbackPtr& callback);
    void stop(int recognizerId, int channel);
    // Tells the channel's listeners before it returns.
    void read(const PlateReaderGateway::PlateRead& read);

private:
    using Listeners = ListenerRegistry<Recognition, QPair<int, int>>;
    const std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
    std::mutex _mutex;
    QHash<int, quint16> _sequences; // by recognizer: the number of its last read
};

} // namespace sarvik::backend
