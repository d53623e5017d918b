/*
 * Holds plain value structs for two event views, each paired with an enum of sort keys; no query
 * runs here. Rows compare in two steps: tied() bundles the directly held fields, then operator==
 * adds the two recording sets through sameRecordings. A field added to a row must also go into
 * tied(), or rows that differ only there count as equal. Copying a row copies the shared pointers,
 * so the copies refer to the same recording arrays.
 */
#pragma once

#include "vexa_common_export.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <tuple>

namespace sarvik::db {

// A forward declaration is enough for the shared_ptr members, so users of the rows need not
// include the array's header. Comparing contents needs the full type, hence the out-of-line
// sameRecordings.
class RecordingInfoArray;

// Recording sets are held by pointer (null: none); rows compare their contents.
VEXA_COMMON_EXPORT bool sameRecordings(const std::shared_ptr<RecordingInfoArray>& a,
                                       const std::shared_ptr<RecordingInfoArray>& b);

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
        // QDateTime compares by moment, so 12:00 UTC equals 14:00 at UTC+2 when rows are compared.
        QDateTime time;
        QDateTime receivedTime;
        bool isAlert = false;
        bool isControllerEvent = false;
        int recordingsState = 0;
        // For the optional links that follow, absent is a value of its own: a row without acuId
        // differs from one whose acuId is 0, and an absent name differs from an empty one.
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
        std::optional<QString> vehiclePlate;
        std::optional<QString> recognizedPlate;
        std::optional<QString> container1;
        std::optional<QString> recognizedContainer1;
        std::optional<QString> container2;
        std::optional<QString> recognizedContainer2;
        int secondRecordingsState = 0; // of the terminal's recordings
        // Null and an array without entries are different values here: sameRecordings answers
        // false for that pair.
        std::shared_ptr<RecordingInfoArray> recordings;
        std::shared_ptr<RecordingInfoArray> secondRecordings;

        // Leaves out both recording pointers, because a tuple would compare them by address and
        // two separately loaded rows with the same recordings would look different. The tuple
        // refers to the row's own fields, so it must not outlive the row.
        auto tied() const
        {
            return std::tie(eventId, code, time, receivedTime, isAlert, isControllerEvent, recordingsState, acuId,
                            acuName, doorId, doorName, readerId, readerName, terminalId, terminalName, userId, userName,
                            accessGroupName, departmentName, guestTypeName, cardNumber, vehiclePlate, recognizedPlate,
                            container1, recognizedContainer1, container2, recognizedContainer2, secondRecordingsState);
        }
        // The cheaper field tuple goes first: rows with eventId 7 and 8 already differ there, and
        // their recording contents are not looked at.
        bool operator==(const getProjectionForEventListRow& other) const
        {
            return tied() == other.tied() && sameRecordings(recordings, other.recordings)
                && sameRecordings(secondRecordings, other.secondRecordings);
        }
        bool operator!=(const getProjectionForEventListRow& other) const { return !(*this == other); }
    };
    // Values count up from 0 in declaration order, ascending on the even number and descending on
    // the next odd one: event_acuTimestamp_Ascending is 10 and its descending twin 11. A column
    // inserted before the end shifts the numbers after it, which matters wherever the value
    // travels as an int.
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
    // One event of the vehicle activity page: the plates and containers read
    // and known, the vehicle, the user, the door and the recordings.
    struct getProjectionForTruckEventsRow
    {
        int eventId = 0;
        int code = 0; // a db::EventCode value
        QDateTime time;
        bool isAlert = false;
        int recordingsState = 0;
        int secondRecordingsState = 0;
        std::optional<int> truckId;
        std::optional<QString> vehiclePlate;
        // An optional flag has three states. Testing the optional itself asks only whether the
        // flag is present; a present false still passes that test, so read the contained value.
        std::optional<bool> truckIsGuest;
        std::optional<QString> vehicleGroupName; // the first group by name
        std::optional<QString> recognizedPlate;
        std::optional<QString> container1;
        std::optional<QString> recognizedContainer1;
        std::optional<QString> container2;
        std::optional<QString> recognizedContainer2;
        std::optional<int> userId;
        std::optional<QString> userName;
        std::optional<bool> userIsGuest;
        std::optional<QString> departmentName;
        std::optional<QString> companyName;
        std::optional<int> doorId;
        std::optional<QString> doorName;
        std::optional<int> readerId;
        std::optional<QString> readerName;
        std::optional<QString> cardNumber;
        std::shared_ptr<RecordingInfoArray> recordings;
        std::shared_ptr<RecordingInfoArray> secondRecordings;

        // As in the event list row, the two recording pointers stay out and operator== compares
        // their contents instead.
        auto tied() const
        {
            return std::tie(eventId, code, time, isAlert, recordingsState, secondRecordingsState, truckId, vehiclePlate,
                            truckIsGuest, vehicleGroupName, recognizedPlate, container1, recognizedContainer1,
                            container2, recognizedContainer2, userId, userName, userIsGuest, departmentName,
                            companyName, doorId, doorName, readerId, readerName, cardNumber);
        }
        bool operator==(const getProjectionForTruckEventsRow& other) const
        {
            return tied() == other.tied() && sameRecordings(recordings, other.recordings)
                && sameRecordings(secondRecordings, other.secondRecordings);
        }
        bool operator!=(const getProjectionForTruckEventsRow& other) const { return !(*this == other); }
    };
    // Numbered independently of the event list's ordering: event_acuTimestamp_Ascending is 0 here
    // but 10 there, so an int taken from one enum must not be cast to the other.
    enum class getProjectionForTruckEventsOrdering : int {
        event_acuTimestamp_Ascending,
        event_acuTimestamp_Descending,
        event_number_Ascending,
        event_number_Descending,
        event_description_Ascending,
        event_description_Descending,
        event_licensePlate_Ascending,
        event_licensePlate_Descending,
        event_recognizedPlate_Ascending,
        event_recognizedPlate_Descending,
        event_container1_Ascending,
        event_container1_Descending,
        event_container2_Ascending,
        event_container2_Descending,
        event_userName_Ascending,
        event_userName_Descending,
        event_departmentName_Ascending,
        event_departmentName_Descending,
        event_doorName_Ascending,
        event_doorName_Descending,
        event_readerName_Ascending,
        event_readerName_Descending,
    };
};

} // namespace sarvik::db
