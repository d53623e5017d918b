#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {

// Projection queries over events: the row and ordering types their pages
// exchange with the services.
class EventQuery
{
public:
    // One stored event with the names around it, as the event list shows it.
    struct getProjectionForEventListRow
    {
        int eventId = 0;
        int code = 0; // a db::EventCode value
        QDateTime time;
        QDateTime receivedTime;
        bool isAlert = false;
        bool isControllerEvent = false;
        int recordingsState = 0;
        std::optional<int> acuId;
        std::optional<QString> acuName;
        std::optional<int> doorId;
        std::optional<QString> doorName;
        std::optional<int> readerId;
        std::optional<QString> readerName;
        std::optional<int> terminalId;
        std::optional<QString> terminalName;
        std::optional<int> userId;
        std::optional<QString> userName;
        std::optional<QString> accessGroupName;
        std::optional<QString> departmentName;
        std::optional<QString> guestTypeName;
        std::optional<QString> cardNumber;

        auto tied() const
        {
            return std::tie(eventId, code, time, receivedTime, isAlert, isControllerEvent, recordingsState, acuId,
                            acuName, doorId, doorName, readerId, readerName, terminalId, terminalName, userId, userName,
                            accessGroupName, departmentName, guestTypeName, cardNumber);
        }
        bool operator==(const getProjectionForEventListRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForEventListRow& other) const { return !(*this == other); }
    };
    enum class getProjectionForEventListOrdering : int {
        event_description_Ascending,
        event_description_Descending,
        event_userName_Ascending,
        event_userName_Descending,
        event_cardNumber_Ascending,
        event_cardNumber_Descending,
        event_readerName_Ascending,
        event_readerName_Descending,
        event_doorName_Ascending,
        event_doorName_Descending,
        event_acuTimestamp_Ascending,
        event_acuTimestamp_Descending,
        event_number_Ascending,
        event_number_Descending,
    };
    struct getProjectionForTruckEventsRow
    {
    };
    enum class getProjectionForTruckEventsOrdering : int {};
};

} // namespace sarvik::db
