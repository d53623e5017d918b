#include "models/EventCellDisplay.h"

#include "helpers/CardHelper.h"
#include "helpers/LPRHelper.h"
#include "models/CustomRoles.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/RecordingInfoArray.h"
#include "sarvik/db/VariantValue.h"

#include <QColor>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>

namespace sarvik::client {

namespace {

const QColor progressRowColor(231, 185, 38);
const QColor alertColor(235, 90, 88);

QString translated(const char* context, const QString& text)
{
    return QCoreApplication::translate(context, text.toUtf8().constData());
}

bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// The plate cell: the known plate, else a usable reading marked as such.
QString plateText(const std::optional<QString>& recognized, const QString& recognizedFormat)
{
    if (recognized && !recognized->isEmpty() && *recognized != QLatin1String("-"))
        return recognizedFormat.arg(recognized->toUpper());
    return QStringLiteral("-");
}

// The colour class of an event code where no alert overrides it.
QColor eventCodeColor(int code)
{
    if (code >= 100 && code < 200)
        return alertColor;
    if (code >= 90 && code <= 99)
        return QColor(66, 133, 244);
    return QColor(76, 175, 80);
}

// The first of the bits that is set, else 0.
int firstSetBit(int state, std::initializer_list<int> bits)
{
    for (int bit : bits) {
        if (state & bit)
            return bit;
    }
    return 0;
}

// The event's recordings followed by its terminal's, in one set; no value without either.
QVariant recordingsOf(const common::EventProjection& event)
{
    if (!event.recordings && !event.secondRecordings)
        return {};
    QList<db::RecordingInfo> all;
    for (const auto& set : {event.recordings, event.secondRecordings}) {
        if (set)
            all += set->getRecordings().toList();
    }
    db::RecordingInfoArray combined;
    combined.setRecordings(all);
    return db::toVariant(combined);
}

} // namespace

EventCellDisplay::EventCellDisplay(Table table, const char* trContext, std::shared_ptr<core::ISettingsCache> settings,
                                   std::shared_ptr<core::IAuthContext> authContext)
    : _table(table), _trContext(trContext), _settings(std::move(settings)), _authContext(std::move(authContext))
{
}

QString EventCellDisplay::tr(const char* text) const
{
    return QCoreApplication::translate(_trContext, text);
}

QString EventCellDisplay::missingText(const common::EventProjection& event) const
{
    return event.eventId == -1 ? QString() : QStringLiteral("-");
}

QVariant EventCellDisplay::data(const common::EventProjection& event, const QModelIndex& index, int kind,
                                int role) const
{
    const bool progressRow = event.eventId == -1;
    switch (role) {
    case Qt::DisplayRole:
        if (kind == IdOnAcuKind)
            return _showIdOnAcu ? QVariant(event.idOnAcu) : QVariant();
        return displayText(event, kind);
    case Qt::DecorationRole:
        if (kind == UserKind && event.operatorName)
            return QIcon(QStringLiteral(":/images/common-icons/blue-operator.png"));
        return {};
    case Qt::BackgroundRole:
        return progressRow ? QVariant(progressRowColor) : QVariant();
    case Qt::ForegroundRole:
        return event.isAlert ? QVariant(alertColor) : QVariant();
    case CustomRoles::CommentRole:
        return details(event);
    case CustomRoles::UserCardUserIdRole:
        return event.userId && !event.operatorName ? QVariant(*event.userId) : QVariant();
    case PlateRole:
        return hasText(event.vehiclePlate) ? *event.vehiclePlate
                                           : plateText(event.recognizedPlate, tr("%1 (recognized)"));
    case CustomRoles::RowMarkerColorRole:
        if (index.column() != 0)
            return {};
        return event.isAlert ? alertColor : eventCodeColor(event.eventCode);
    case ExtraIconsRole:
        if (kind == UserKind && event.isWatched.value_or(false))
            return QVariantList{QStringLiteral(":/images/common-icons/observed.png")};
        if (kind == LocationKind && event.zoneIsProtected.value_or(false))
            return QVariantList{QStringLiteral(":/images/common-icons/protected.png")};
        return {};
    case CustomRoles::UserCardNameRole:
        return event.displayName.value_or(QString());
    case CustomRoles::UserCardAccessGroupRole:
        return event.accessGroupName.value_or(QString());
    case CustomRoles::UserCardDepartmentRole:
        return event.departmentName.value_or(QString());
    case CustomRoles::WarningTextRole:
        return plateWarning(event, index, kind);
    default:
        return _table == Table::EventList ? listOnly(event, index, role) : QVariant();
    }
}

QVariant EventCellDisplay::listOnly(const common::EventProjection& event, const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::UserRole:
    case CustomRoles::EntityIdRole:
        return event.eventId;
    case SortableColumnRole:
        return index.column() == DateTimeKind || index.column() == CardKind;
    case CustomRoles::SorterRole:
        return index.column() == DateTimeKind ? event.getSorterRole() : displayText(event, index.column());
    case RecordingStateRole:
        if (!event.recordingState)
            return {};
        return firstSetBit(*event.recordingState, {2, 1, 4});
    case SnapshotStateRole: {
        const std::optional<int> state = event.secondRecordingState.value_or(0) != 0 ? event.secondRecordingState
            : event.recordingState.value_or(0) != 0                                  ? event.recordingState
                                                                                     : std::nullopt;
        if (!state)
            return {};
        return firstSetBit(*state, {16, 8, 32});
    }
    case RecordingsRole:
        return recordingsOf(event);
    case LocationDataTextRole:
        if (!hasText(event.locationData))
            return {};
        return *event.locationData == QLatin1String("-") ? tr("Failed to capture location data")
                                                         : tr("Location: %1").arg(*event.locationData);
    case LocationDataRole:
        if (!hasText(event.locationData) || *event.locationData == QLatin1String("-"))
            return {};
        return *event.locationData;
    default:
        return {};
    }
}

QString EventCellDisplay::displayText(const common::EventProjection& event, int kind) const
{
    switch (kind) {
    case DescriptionKind:
        return descriptionText(event);
    case DateTimeKind:
        return event.eventId == -1 ? QString() : event.time.toString(common::DateTimeFormats::defaultDateTimeFormat);
    case UserKind:
        return userText(event);
    case CardKind:
        return cardText(event);
    case LocationKind:
        return locationText(event);
    case LicensePlateKind:
        return event.vehiclePlate ? *event.vehiclePlate : plateText(event.recognizedPlate, tr("%1 (recognized)"));
    case Container1Kind:
        return event.container1.value_or(QStringLiteral("-"));
    case Container2Kind:
        return event.container2.value_or(QStringLiteral("-"));
    default:
        return {};
    }
}

QString EventCellDisplay::descriptionText(const common::EventProjection& event) const
{
    const int activity = event.activityCode.value_or(0);
    if (!common::EventTypeInfo(event.eventCode).isValidRead() || activity < 1 || activity > 99)
        return event.description;
    const auto entry = _activities.value(activity);
    const QString name = entry ? common::Localizer::localize(entry->getName(), QStringLiteral("Activity"), {})
                               : QCoreApplication::translate("Activity", "Unknown activity");
    return QStringLiteral("%1 (%2)").arg(translated("Enum: EventCode", event.description), name);
}

QString EventCellDisplay::userText(const common::EventProjection& event) const
{
    if (event.operatorName)
        return tr("(Operator)") + QLatin1Char(' ') + *event.operatorName;
    if (!event.displayName)
        return missingText(event);
    QString text = translated("Display name", *event.displayName);
    if (_table == Table::EventList)
        text.prepend(QLatin1Char(' '));
    if (event.accessGroupName)
        text += QStringLiteral(" (%1)").arg(*event.accessGroupName);
    if (event.guestTypeName)
        text += QStringLiteral(" (%1)").arg(
            common::Localizer::localize(*event.guestTypeName, QStringLiteral("Guest types"), {}));
    return text;
}

QString EventCellDisplay::cardText(const common::EventProjection& event) const
{
    if (event.cardNumber) {
        QString text = event.cardType ? QStringLiteral("(%1) ").arg(*event.cardType) : QString();
        bool isNumber = false;
        const quint64 number = event.cardNumber->toULongLong(&isNumber, 10);
        return text
            + (isNumber ? CardHelper::defaultFormattedFromNumber(_settings, _authContext, number) : *event.cardNumber);
    }
    if (event.fingerprintId)
        return QObject::tr("Fingerprint") + QStringLiteral(" %1").arg(*event.fingerprintId);
    return missingText(event);
}

QString EventCellDisplay::locationText(const common::EventProjection& event) const
{
    if (event.locationName) {
        QString text = event.locationPrefix ? QStringLiteral("(%1) ").arg(*event.locationPrefix) : QString();
        text += *event.locationName;
        if (event.zoneName)
            text += QStringLiteral(" (%1)").arg(*event.zoneName);
        return text;
    }
    if (event.doorName) {
        if (event.doorOperation)
            return *event.doorName
                + QStringLiteral(" (%1)").arg(
                    translated("Door profiles", translated("Enum: DoorTimelineOperation", *event.doorOperation)));
        if (event.zoneName)
            return *event.doorName + QStringLiteral(" (%1)").arg(*event.zoneName);
        return *event.doorName;
    }
    if (event.terminalName)
        return QStringLiteral("(%1) %2").arg(QCoreApplication::translate("Door name", "Terminal"), *event.terminalName);
    if (_table == Table::Monitoring && event.zoneName)
        return *event.zoneName;
    return missingText(event);
}

QVariant EventCellDisplay::details(const common::EventProjection& event) const
{
    const bool list = _table == Table::EventList;
    const common::EventTypeInfo info(event.eventCode);
    QStringList lines;
    if (event.displayName && event.operatorName)
        lines << (list ? tr("User:") + QLatin1Char(' ')
                          + translated("Display name",
                                       common::Localizer::localize(*event.displayName, QStringLiteral("Visitors"), {}))
                       : tr("User: %1").arg(*event.displayName));
    if (event.accessGroupName)
        lines << tr("Access group: %1").arg(*event.accessGroupName);
    if (!list && event.vehiclePlate)
        lines << tr("Vehicle: %1").arg(*event.vehiclePlate);
    if (!list && event.vehicleGroupName)
        lines << tr("Vehicle group: %1").arg(*event.vehicleGroupName);
    if (event.isVisitor && event.guestTypeName && event.operatorName)
        lines << (list ? tr("Type:") + QLatin1Char(' ') + *event.guestTypeName
                       : tr("Type: %1").arg(*event.guestTypeName));
    const bool controllerLine = event.controllerName
        && (event.isControllerEvent || (!event.doorName && !event.locationName) || info.isAuxEvent());
    if (controllerLine)
        lines << (list ? tr("Controller:") + QLatin1Char(' ') + *event.controllerName
                       : tr("Controller: %1").arg(*event.controllerName));
    const auto labelled = [&](const QString& label, const QString& text) {
        lines << (list ? label + QLatin1Char(' ') + text : QStringLiteral("%1 %2").arg(label, text));
    };
    if (event.areaText)
        labelled(info.isDisaster()                   ? tr("Plan:")
                     : info.holdsVersionChangeInfo() ? tr("Old version:")
                                                     : tr("Area:"),
                 *event.areaText);
    if (event.ruleText)
        labelled(info.holdsVersionChangeInfo() ? tr("New version:") : tr("Rule:"), *event.ruleText);
    return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
}

QVariant EventCellDisplay::plateWarning(const common::EventProjection& event, const QModelIndex& index, int kind) const
{
    if (_table == Table::EventList)
        return LPRHelper::getLicensePlateWarning(index, event.vehiclePlate, event.recognizedPlate);
    switch (kind) {
    case LicensePlateKind:
        return LPRHelper::getLicensePlateWarning(index, event.vehiclePlate, event.recognizedPlate);
    case Container1Kind:
        return LPRHelper::getLicensePlateWarning(index, event.container1, event.recognizedContainer1);
    case Container2Kind:
        return LPRHelper::getLicensePlateWarning(index, event.container2, event.recognizedContainer2);
    default:
        return {};
    }
}

} // namespace sarvik::client
