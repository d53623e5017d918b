/*
 * Turns event codes into translated texts and decides which events a view shows. The table of
 * texts is not read at run time: its macros mark the strings for the translation tools, and
 * getEventCodeDescription looks a text up by the description the entity library gives for the
 * code. A translation is therefore found only when that description equals the marked text
 * exactly, in the same context. Text that changes in one place has to change in the other, and a
 * text listed in both contexts is translated once for each. shouldShowEvent is independent of the
 * texts and works on ids alone.
 */
#include "helpers/EventHelper.h"

#include "sarvik/common/dto/EventProjection.h"

#include <QCoreApplication>

namespace sarvik::client {

// The descriptions of the codes the controllers send, for the translation
// files; the others come with their own screens. The codes a controller may
// raise as an alert are shown in the alerts' context too.
[[maybe_unused]] static const char* const deviceEventTexts[] = {
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access granted"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access granted, door open"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access granted, anti-passback warning"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access granted, return warning"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access granted, picked for a bag check"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: anti-passback"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: returned too soon"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Unknown card"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Card not valid"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "User not valid"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: door closed"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: enter only"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: exit only"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: managers only"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: no right at this reader"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: outside the time profile"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Invalid PIN"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: another door of the interlock is open"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Multicard: waiting for the other cards"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: not in the multicard rule"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Picked for an inspection: waiting for its signal"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Access refused: a bag check is in progress"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Bag check released"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Bag check timed out"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Bag check failed"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Threatcode: door opened"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Supercode: door opened"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Supercode refused: door not in normal mode"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Door opened"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Door closed"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Door forced open"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Door held open"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Controller tampered"),
    QT_TRANSLATE_NOOP("Alerts", "Door forced open"),
    QT_TRANSLATE_NOOP("Alerts", "Door held open"),
    QT_TRANSLATE_NOOP("Alerts", "Controller tampered"),
    QT_TRANSLATE_NOOP("Alerts", "Threatcode: door opened"),
    QT_TRANSLATE_NOOP("Alerts", "Access granted, anti-passback warning"),
    QT_TRANSLATE_NOOP("Alerts", "Access granted, return warning"),
    QT_TRANSLATE_NOOP("Alerts", "Access refused: anti-passback"),
    QT_TRANSLATE_NOOP("Alerts", "Access refused: returned too soon"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "AUX input 1 activated"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "AUX input 1 deactivated"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "AUX input 2 activated"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "AUX input 2 deactivated"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Opened remotely"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Turned inwards remotely"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Turned outwards remotely"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Closed remotely"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Kept open remotely"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Kept closed remotely"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Door profile in use again"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Masterlock activated"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Masterlock deactivated"),
    QT_TRANSLATE_NOOP("Enum: EventCode", "Stress test event"),
};

// The result follows the language installed at the time of the call, so a view that keeps the text
// has to ask again after a change of language.
QString EventHelper::getEventCodeDescription(db::EventCode code)
{
    // This case has its own context and is handled before the entity library is asked for a
    // description. The number is filled in after the translation, so a translator may place %1
    // anywhere; the untranslated result is "Undefined event: 0".
    if (code == db::EventCode::Undefined)
        return QCoreApplication::translate("System events", "Undefined event: %1").arg(0);
    // translate returns the source text when it finds no translation, so a code whose description
    // is not marked still shows that description.
    return QCoreApplication::translate("Enum: EventCode", db::getDescription(code).toUtf8().constData());
}

// With doors {3, 7} and controllers {2}, an event at door 7 is shown whatever its controller, one
// at door 5 is hidden even if it came from controller 2, and one without a door is shown when it
// came from controller 2.
bool EventHelper::shouldShowEvent(const std::optional<QList<int>>& doorIds,
                                  const std::optional<QList<int>>& controllerIds,
                                  const std::shared_ptr<sarvik::common::EventProjection>& event)
{
    // An absent list means no restriction, while an empty one is a restriction that matches
    // nothing: two empty lists hide every event. This test comes before the null check, so an
    // unrestricted view answers true even for a null event.
    if (!doorIds || !controllerIds)
        return true;
    if (!event)
        return false;
    // The door alone decides here; the controller is not a fallback for a door that is not listed.
    if (event->doorId)
        return doorIds->contains(*event->doorId);
    // An event with neither door nor controller is looked up as 0, so it shows only in a view
    // whose controller list holds 0.
    return controllerIds->contains(event->controllerId.value_or(0));
}

} // namespace sarvik::client
