#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>

#include <memory>

namespace sarvik::backend {

class SimClock;
class StoreEntityService;

// The live picture of a stored camera as the simulator shows it: the
// camera's name, the clock's time and a pattern that moves each second,
// drawn into a JPEG. The same camera at the same second gives the same
// bytes.
class SimulatedCameraFrames
{
public:
    static constexpr int Width = 640;
    static constexpr int Height = 360;

    SimulatedCameraFrames(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock);

    // (image format, encoded bytes); a camera the store does not hold is
    // refused with InvalidData.
    QPair<QString, QByteArray> frame(int cameraId) const;
    // The picture a worktime terminal's own camera takes now, drawn alike
    // with the terminal's name; InvalidData for a terminal it does not hold.
    QPair<QString, QByteArray> terminalFrame(int terminalId) const;

private:
    QPair<QString, QByteArray> drawn(const QString& name, int hue) const;

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<SimClock> _clock;
};

} // namespace sarvik::backend
