#pragma once

#include "vexa_common_export.h"

#include "sarvik/db/ACUAcuType.h"
#include "sarvik/db/DoorTimelineOperation.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <array>
#include <memory>

namespace sarvik::db {
class ACU;
class Door;
class Reader;
} // namespace sarvik::db

namespace sarvik::common {

// Controller facts shared by the client and the backend.
class VEXA_COMMON_EXPORT ACUHelper
{
public:
    // The function of an AUX relay, held in the low byte of its configuration.
    enum class AUXOutputFunction : int {
        Disabled = 0,
        FollowAuxIn = 1,
        RandomSelection = 2,
        AuxInActivated = 3,
        AuxInDeactivated = 4,
        AuxInChanged = 5,
        FollowDoorOpeningSensor = 11,
        DoorOpen = 12,
        DoorClose = 13,
        DoorOpenAndClose = 14,
        FollowDoorRelay = 21,
        OnDoorUnlock = 22,
        OnDoorLock = 23,
        OnDoorLockAndUnlock = 24,
        AlertOnDoor = 30,
        InterlockBroken = 31,
        FireAlert = 35,
        FollowFireAlert = 36,
        DisasterPlanActivated = 38,
        FollowDisasterPlan = 39,
        UnknownCard = 40,
        InvalidCard = 41,
        TemporaryCard = 42,
        GuestCard = 43,
        EmergencyCard = 44,
        Supercode = 45,
        Threatcode = 46,
        InvalidOrUnknownCard = 47,
        ExpiredTicket = 48,
        BruteforceProtection = 50,
        Periodic = 55,
        RandomChecking = 60,
        RandomCheckingInProgress = 61,
        RandomCheckingFailed = 62,
        RandomCheckingTimedOut = 63,
        HeadcountNotEmpty = 70,
        HeadcountFull = 71,
        ManagerUser = 80,
    };

    // The units of a controller time span.
    enum class TimeUnit : int { Second = 1, Minute = 2, Hour = 3, Day = 4 };

    // A door of the controller with its readers by reader port (1-4).
    struct DoorWithReaders
    {
        std::shared_ptr<db::Door> door;
        QMap<int, std::shared_ptr<db::Reader>> readers;
    };

    // The reader wired to a port, its door and the door's index in
    // getDoorsInOrder (-1 without a door).
    struct ReaderPortMapping
    {
        std::shared_ptr<db::Reader> reader;
        std::shared_ptr<db::Door> door;
        int doorIndex = -1;
    };

    ACUHelper() = delete;

    // A controller's door-mode code and the door timeline operation it
    // stands for; the two are inverses. The code is the operation's number.
    // For reader inputs 1 to 4, the number of the door the controller's door
    // mode (db::ACUDoorMode) gives the input, 0 for an unused input; all
    // unused for an unknown mode.
    using ReaderInputLayout = std::array<int, 4>;
    static ReaderInputLayout readerInputLayout(int doorMode);
    // The door mode of that layout, 0 when no mode has it.
    static int doorModeOf(const ReaderInputLayout& layout);

    static db::DoorTimelineOperation doorModeToOperation(int mode);
    static int doorOperationToMode(db::DoorTimelineOperation operation);
    // The manager (first card) variants, 10 to 15.
    static bool isFirstCardOperation(db::DoorTimelineOperation operation);

    // The type a serial such as "M2-00A1" names by its two leading
    // characters; Unknown for any other serial.
    static db::ACUAcuType getTypeEnumFromSerial(const QString& serial);
    // That type's description, translated in the context "Enum: ACUAcuType".
    static QString getTypeStringFromSerial(const QString& serial);
    // The type a type code such as "M2" names, and its translated description.
    static db::ACUAcuType getTypeEnumFromTypeCode(const QString& typeCode);
    static QString getTypeStringFromTypeCode(const QString& typeCode);
    // Whether a device with newSerial may take over the controller with
    // replacedSerial: both of one known type. A controller configured in
    // advance (no real serial yet) takes any known type.
    static bool isControllerTypesCompatible(const QString& replacedSerial, const QString& newSerial);

    // The controller's readers that read fingerprints, by reader port.
    static QMap<int, std::shared_ptr<db::Reader>> getAssignedFingerprintReaders(const std::shared_ptr<db::ACU>& acu);
    static int getFingerprintReaderCount(const std::shared_ptr<db::ACU>& acu);

    // A time span as the controller holds it: the unit in the top two bits,
    // the value (0-16383) below. parseAcuTimeSpan is the inverse.
    static quint16 getAcuTimeSpan(int value, TimeUnit unit);
    static QPair<int, TimeUnit> parseAcuTimeSpan(quint16 span);

    // The doors of the controller's readers, ordered by primary relay code
    // (then id), each with its readers by port.
    static QList<DoorWithReaders> getDoorsInOrder(const std::shared_ptr<db::ACU>& acu);
    // The reader on each occupied port 1-4.
    static QMap<int, ReaderPortMapping> getReaderMapping(const std::shared_ptr<db::ACU>& acu);
};

} // namespace sarvik::common
