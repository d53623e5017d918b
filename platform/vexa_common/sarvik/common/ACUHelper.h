#pragma once

#include "vexa_common_export.h"

#include "sarvik/db/ACUAcuType.h"
#include "sarvik/db/DoorTimelineOperation.h"

#include <QString>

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

    ACUHelper() = delete;

    // A controller's door-mode code and the door timeline operation it
    // stands for; the two are inverses. The code is the operation's number.
    static db::DoorTimelineOperation doorModeToOperation(int mode);
    static int doorOperationToMode(db::DoorTimelineOperation operation);
    // The manager (first card) variants, 10 to 15.
    static bool isFirstCardOperation(db::DoorTimelineOperation operation);

    // The type a serial such as "M2-00A1" names by its two leading
    // characters; Unknown for any other serial.
    static db::ACUAcuType getTypeEnumFromSerial(const QString& serial);
    // That type's description, translated in the context "Enum: ACUAcuType".
    static QString getTypeStringFromSerial(const QString& serial);
};

} // namespace sarvik::common
