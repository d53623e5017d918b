#include "sarvik/backend/devices/SimulatedCameraFrames.h"

#include "sarvik/backend/devices/SimClock.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace sarvik::backend {

namespace {

const char* const frameFormat = "JPG";

// Diagonal stripes that shift with the seconds, so consecutive frames differ.
void drawPattern(QPainter& painter, qint64 seconds, int hue)
{
    const int offset = int((seconds * 24) % 96);
    painter.fillRect(0, 0, SimulatedCameraFrames::Width, SimulatedCameraFrames::Height,
                     QColor::fromHsv((hue * 47) % 360, 60, 70));
    painter.setPen(QPen(QColor(200, 200, 200), 12));
    for (int x = -SimulatedCameraFrames::Height + offset; x < SimulatedCameraFrames::Width; x += 96)
        painter.drawLine(x, SimulatedCameraFrames::Height, x + SimulatedCameraFrames::Height, 0);
    const int box = int((seconds * 37) % (SimulatedCameraFrames::Width - 60));
    painter.fillRect(box, SimulatedCameraFrames::Height - 70, 60, 40, Qt::yellow);
}

void drawCaption(QPainter& painter, const QString& name, const QDateTime& time)
{
    // Text needs the fonts of a GUI application; a bare core process gets the pattern only.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    painter.fillRect(0, 0, SimulatedCameraFrames::Width, 44, QColor(0, 0, 0, 160));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(QRect(12, 0, SimulatedCameraFrames::Width - 24, 44), Qt::AlignVCenter | Qt::AlignLeft, name);
    painter.drawText(QRect(12, 0, SimulatedCameraFrames::Width - 24, 44), Qt::AlignVCenter | Qt::AlignRight,
                     time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

} // namespace

SimulatedCameraFrames::SimulatedCameraFrames(std::shared_ptr<StoreEntityService> store, std::shared_ptr<SimClock> clock)
    : _store(std::move(store)), _clock(std::move(clock))
{
}

QPair<QString, QByteArray> SimulatedCameraFrames::frame(int cameraId) const
{
    const auto camera = std::dynamic_pointer_cast<db::Camera>(
        _store->getById(db::EntityType::Camera, cameraId, common::EntityQueryMethod::Current));
    if (!camera)
        throw common::APIException(common::APIException::InvalidData, QStringLiteral("No such camera."));
    return drawn(camera->getName(), cameraId);
}

QPair<QString, QByteArray> SimulatedCameraFrames::terminalFrame(int terminalId) const
{
    const auto terminal = std::dynamic_pointer_cast<db::WorktimeTerminal>(
        _store->getById(db::EntityType::WorktimeTerminal, terminalId, common::EntityQueryMethod::Current));
    if (!terminal)
        throw common::APIException(common::APIException::InvalidData, QStringLiteral("No such terminal."));
    return drawn(terminal->getName(), terminalId + 180);
}

QPair<QString, QByteArray> SimulatedCameraFrames::drawn(const QString& name, int hue) const
{
    // Whole seconds: one frame per second of the clock.
    const QDateTime now = _clock->now();
    const QDateTime second = QDateTime::fromSecsSinceEpoch(now.toSecsSinceEpoch(), Qt::UTC);
    QImage image(Width, Height, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        drawPattern(painter, second.toSecsSinceEpoch(), hue);
        drawCaption(painter, name, second.toLocalTime());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, frameFormat, 80);
    return {QString::fromLatin1(frameFormat), bytes};
}

} // namespace sarvik::backend
