#include "sarvik/common/dto/EventProjection.h"

#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/EventCode.h"

namespace sarvik::common {

std::shared_ptr<EventProjection>
EventProjection::fromEventProjectionRow(const db::EventQuery::getProjectionForEventListRow& row)
{
    auto record = std::make_shared<EventProjection>();
    record->eventId = row.eventId;
    record->eventCode = row.code;
    record->description = db::getDescription(db::EventCode(row.code));
    record->time = row.time;
    record->secondTime = row.receivedTime;
    record->isAlert = row.isAlert;
    record->isControllerEvent = row.isControllerEvent;
    if (row.recordingsState != 0)
        record->recordingState = row.recordingsState;
    record->controllerId = row.acuId;
    record->controllerName = row.acuName;
    record->doorId = row.doorId;
    record->doorName = row.doorName;
    // A reader stored without a name leaves the place to the door.
    if (row.readerName && !row.readerName->isEmpty())
        record->locationName = row.readerName;
    record->terminalId = row.terminalId;
    record->terminalName = row.terminalName;
    record->userId = row.userId;
    record->displayName = row.userName;
    record->accessGroupName = row.accessGroupName;
    record->departmentName = row.departmentName;
    record->guestTypeName = row.guestTypeName;
    record->cardNumber = row.cardNumber;
    record->recordings = row.recordings;
    if (row.secondRecordingsState != 0)
        record->secondRecordingState = row.secondRecordingsState;
    record->secondRecordings = row.secondRecordings;
    record->vehiclePlate = row.vehiclePlate;
    record->recognizedPlate = row.recognizedPlate;
    record->container1 = row.container1;
    record->recognizedContainer1 = row.recognizedContainer1;
    record->container2 = row.container2;
    record->recognizedContainer2 = row.recognizedContainer2;
    return record;
}

EventSeverity EventProjection::getSeverityForEventCode(db::EventCode code, bool isAlert)
{
    return EventTypeInfo(static_cast<int>(code)).severity(isAlert);
}

EventSeverity EventProjection::getSeverityForEvent(const std::shared_ptr<db::Event>& event)
{
    Q_ASSERT(event);
    return getSeverityForEventCode(event->getCode(), event->getIsAlert());
}

QString EventProjection::getSorterRole() const
{
    // Fixed width, so that text order is time order, ties broken by id.
    const qint64 msecs = time.isValid() ? time.toMSecsSinceEpoch() : 0;
    return QStringLiteral("%1:%2").arg(msecs, 16, 10, QLatin1Char('0')).arg(eventId, 11, 10, QLatin1Char('0'));
}

} // namespace sarvik::common
