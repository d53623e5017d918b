#include "helpers/EventHelper.h"

#include "sarvik/common/dto/EventProjection.h"

#include <QCoreApplication>

namespace sarvik::client {

// The descriptions of the simulated controllers' card decisions, for the
// translation files; the others come with their own screens.
[[maybe_unused]] static const char* const decisionTexts[] = {
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access granted"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access granted, door open"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Unknown card"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Card not valid"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "User not valid"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: door closed"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: enter only"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: exit only"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: managers only"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: no right at this reader"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: outside the time profile"),
};

QString EventHelper::getEventCodeDescription(db::EventCode code)
{
    if (code == db::EventCode::Undefined)
        return QCoreApplication::translate("System events", "Undefined event: %1").arg(0);
    return QCoreApplication::translate("Enum: EventCode", db::getDescription(code).toUtf8().constData());
}

bool EventHelper::shouldShowEvent(const std::optional<QList<int>>& doorIds,
                                  const std::optional<QList<int>>& controllerIds,
                                  const std::shared_ptr<sarvik::common::EventProjection>& event)
{
    if (!doorIds || !controllerIds)
        return true;
    if (!event)
        return false;
    if (event->doorId)
        return doorIds->contains(*event->doorId);
    return controllerIds->contains(event->controllerId.value_or(0));
}

} // namespace sarvik::client
