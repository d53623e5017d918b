/*
 * Works on a copy of the record: the description is chosen by the event code, where the first
 * matching branch wins, and then it and the optional name fields go through the localizer. Some
 * codes build their text from a fixed phrase and a value of the event; the others look the stored
 * description up in a translation context. Nothing but one compiled pattern is kept between calls,
 * so their order does not matter.
 */
#include "models/EventTranslator.h"

#include "sarvik/common/Localizer.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace sarvik::client {

namespace {

constexpr int undefinedEvent = 0;
constexpr int missingEvents = 20;
constexpr int internalControllerError = 290;
constexpr int vehicleInspectionFailed = 708;

QString translatedEventText(const char* context, const QString& text)
{
    // A text without a translation comes back unchanged, so an unknown description is still shown.
    return QCoreApplication::translate(context, text.toUtf8().constData());
}

bool isPluginCode(int code)
{
    return code >= 5000 && code <= 5999;
}

// The text inside the last pair of brackets of a failed inspection's
// description; without a match the whole description.
QString inspectedPlate(const QString& description)
{
    // The leading part is greedy, so the last closed pair wins: "Gate (A) refused (B12)" gives
    // "B12".
    static const QRegularExpression lastBrackets(QStringLiteral("^.*\\(([^)]*)\\).*$"));
    const auto match = lastBrackets.match(description);
    return match.hasMatch() ? match.captured(1) : description;
}

void localize(std::optional<QString>& field, const QString& context = QString())
{
    // An unset field stays unset instead of turning into an empty text.
    if (field)
        field = common::Localizer::localize(*field, context, {});
}

} // namespace

QString EventTranslator::translatedDescription(const common::EventProjection& event, Table table)
{
    const int code = event.eventCode;
    // A record without a raw code reads as 0 here.
    if (code == undefinedEvent)
        return QCoreApplication::translate("System events", "Undefined event: %1").arg(event.rawCode.value_or(0));
    if (code == internalControllerError)
        return QCoreApplication::translate("System events", "Internal controller error: %1")
            .arg(event.numericValue.value_or(0));
    if (code == vehicleInspectionFailed) {
        QString text = QCoreApplication::translate("Enum: EventCode", "Vehicle inspection failed");
        if (event.description.contains(QLatin1Char('(')))
            text += QStringLiteral(" (%1)").arg(inspectedPlate(event.description));
        return text;
    }
    if (code == missingEvents)
        return QCoreApplication::translate("System events", "Missing events: %1").arg(event.numericValue.value_or(0));
    if (code >= 90 && code <= 99)
        return translatedEventText("System events", event.description);
    // Has to stand before the alert check: in the event list an alert with code 5100 is localized
    // as an event code, while in the monitoring table the alert branch takes it first and looks it
    // up under "Alerts".
    if (table == Table::EventList && isPluginCode(code))
        return common::Localizer::localize(event.description, QStringLiteral("Enum: EventCode"), {});
    if (event.isAlert)
        return translatedEventText("Alerts", event.description);
    if (table == Table::Monitoring && isPluginCode(code))
        return common::Localizer::localize(event.description, QStringLiteral("Enum: EventCode"), {});
    return translatedEventText("Enum: EventCode", event.description);
}

common::EventProjection EventTranslator::translate(const common::EventProjection& event, Table table)
{
    common::EventProjection out = event;
    out.description = translatedDescription(event, table);
    localize(out.accessGroupName);
    localize(out.controllerName);
    localize(out.operatorName);
    localize(out.extraText);
    localize(out.cardType, QStringLiteral("Card type"));
    localize(out.departmentName);
    // A second pass, without a context, over whatever text the code branch gave; it must follow
    // that assignment, which would overwrite it.
    out.description = common::Localizer::localize(out.description, QString(), {});
    localize(out.doorOperation, QStringLiteral("Door name"));
    localize(out.doorName, QStringLiteral("Door name"));
    localize(out.guestTypeName, QStringLiteral("Guest types"));
    localize(out.locationPrefix, QStringLiteral("Door name"));
    localize(out.locationName, QStringLiteral("Door name"));
    localize(out.displayName);
    localize(out.zoneName);
    return out;
}

} // namespace sarvik::client
