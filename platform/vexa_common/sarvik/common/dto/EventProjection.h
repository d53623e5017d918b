#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/dto/EventSeverity.h"
#include "sarvik/db/EventCode.h"
#include "sarvik/db/EventQuery.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>
#include <tuple>

namespace sarvik::db {
class Event;
class RecordingInfoArray;
} // namespace sarvik::db

namespace sarvik::common {

// An event as the event tables show it. Most fields are optional. The two recording sets are held by
// pointer (null: absent) while the recording types live in the entity model.
struct VEXA_COMMON_EXPORT EventProjection
{
    // The record of one row of the event list query.
    static std::shared_ptr<EventProjection>
    fromEventProjectionRow(const db::EventQuery::getProjectionForEventListRow& row);
    // Orders records by time, then by event id.
    QString getSorterRole() const;
    // What the code means to the operator, an alert being an alert
    // whatever its code (EventTypeInfo::severity).
    static EventSeverity getSeverityForEventCode(db::EventCode code, bool isAlert);
    static EventSeverity getSeverityForEvent(const std::shared_ptr<db::Event>& event);

    int eventId = 0; // -1 marks a row that is not a stored event
    int eventCode = 0; // a db::EventCode value
    std::optional<int> rawCode;
    std::optional<qint64> numericValue;
    std::optional<quint8> activityCode;
    std::optional<QString> areaText;
    std::optional<QString> ruleText;
    int idOnAcu = 0;
    QString description;
    QDateTime time;
    QDateTime secondTime;
    bool isAlert = false;
    bool isControllerEvent = false;
    std::optional<int> controllerId;
    std::optional<QString> controllerName;
    std::optional<int> doorId;
    std::optional<QString> doorName;
    std::optional<QString> doorOperation; // a DoorTimelineOperation key
    std::optional<QString> locationName;
    std::optional<QString> locationPrefix;
    std::optional<QString> zoneName;
    std::optional<bool> zoneIsProtected;
    std::optional<int> terminalId;
    std::optional<QString> terminalName;
    std::optional<QString> operatorName;
    std::optional<QString> extraText;
    std::optional<int> userId;
    std::optional<QString> displayName;
    bool isVisitor = false;
    std::optional<bool> isWatched;
    std::optional<QString> accessGroupName;
    std::optional<QString> departmentName;
    std::optional<QString> guestTypeName;
    std::optional<QString> cardNumber;
    std::optional<QString> cardType;
    std::optional<int> fingerprintId;
    std::optional<QString> vehicleGroupName;
    std::shared_ptr<db::RecordingInfoArray> recordings;
    std::optional<int> recordingState;
    std::shared_ptr<db::RecordingInfoArray> secondRecordings;
    std::optional<int> secondRecordingState;
    std::optional<QString> locationData; // "-": capturing failed
    std::optional<QString> recognizedPlate;
    std::optional<QString> vehiclePlate;
    std::optional<QString> recognizedContainer1;
    std::optional<QString> container1;
    std::optional<QString> recognizedContainer2;
    std::optional<QString> container2;

    bool operator==(const EventProjection& other) const
    {
        return std::tie(eventId, eventCode, rawCode, numericValue, activityCode, areaText, ruleText, idOnAcu,
                        description, time, secondTime, isAlert, isControllerEvent, controllerId, controllerName, doorId,
                        doorName, doorOperation, locationName, locationPrefix, zoneName, zoneIsProtected, terminalId,
                        terminalName, operatorName, extraText, userId, displayName, isVisitor, isWatched,
                        accessGroupName, departmentName, guestTypeName, cardNumber, cardType, fingerprintId,
                        vehicleGroupName, recordingState, secondRecordingState, locationData, recognizedPlate,
                        vehiclePlate, recognizedContainer1, container1, recognizedContainer2, container2)
            == std::tie(other.eventId, other.eventCode, other.rawCode, other.numericValue, other.activityCode,
                        other.areaText, other.ruleText, other.idOnAcu, other.description, other.time, other.secondTime,
                        other.isAlert, other.isControllerEvent, other.controllerId, other.controllerName, other.doorId,
                        other.doorName, other.doorOperation, other.locationName, other.locationPrefix, other.zoneName,
                        other.zoneIsProtected, other.terminalId, other.terminalName, other.operatorName,
                        other.extraText, other.userId, other.displayName, other.isVisitor, other.isWatched,
                        other.accessGroupName, other.departmentName, other.guestTypeName, other.cardNumber,
                        other.cardType, other.fingerprintId, other.vehicleGroupName, other.recordingState,
                        other.secondRecordingState, other.locationData, other.recognizedPlate, other.vehiclePlate,
                        other.recognizedContainer1, other.container1, other.recognizedContainer2, other.container2)
            && db::sameRecordings(recordings, other.recordings)
            && db::sameRecordings(secondRecordings, other.secondRecordings);
    }
    bool operator!=(const EventProjection& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::EventProjection)
