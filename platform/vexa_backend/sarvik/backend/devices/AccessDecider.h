#pragma once

#include "sarvik/backend/devices/ControllerConfiguration.h"
#include "sarvik/backend/devices/HeldCards.h"
#include "sarvik/db/EventCode.h"

#include <QDateTime>

#include <optional>

namespace sarvik::backend {

// How a controller decides a card at one of its readers from the
// configuration it holds alone, at its own time. Pure: the caller keeps
// the doors' state.
class AccessDecider
{
public:
    enum class Outcome {
        Granted,
        GrantedDoorOpen,
        UnknownCard,
        CardNotValid,
        UserNotValid,
        DoorClosed,
        EnterOnly, // refused at an exit reader
        ExitOnly, // refused at an entry reader
        ManagersOnly,
        NoRight,
        OutsideTimeProfile,
        // The door rules the controller enforces after its own checks.
        GrantedAntiPassbackWarning, // entered or left twice, warned only
        GrantedReturnWarning, // came back too soon, warned only
        AntiPassbackViolation, // entered or left twice
        ReturnTooSoon,
        InterlockDoorOpen, // another door of its interlock area is open
        MulticardWaiting, // for the other cards of its location
        MulticardNotMember,
        // A user ID and PIN at the keypad that match no user it holds.
        InvalidPin,
        // Bag checks: picked and let through, picked for an inspection that
        // must signal first, refused while a check blocks the reader.
        GrantedBagcheck,
        BagcheckWaiting,
        BagcheckInProgress,
        // A card at a reader that asks a PIN after it: no event yet.
        WaitingForPin,
        // Codes typed at the keypad alone: the threatcode opens any door
        // (interlocks too), the supercode a door in normal operation only.
        ThreatcodeOpened,
        SupercodeOpened,
        SupercodeRefused,
    };
    struct DoorState
    {
        db::DoorTimelineOperation operation = db::DoorTimelineOperation::Controlled;
        // A manager passed since the door went into a manager operation.
        bool managerArrived = false;
        // The door of the reader when the caller knows it; 0: looked up.
        int doorId = 0;
    };
    struct Decision
    {
        Outcome outcome = Outcome::UnknownCard;
        int doorId = 0; // 0: the reader is on none of the held doors
        std::optional<int> userId{};
        // The card was a manager's, passing a door in a manager operation.
        bool opensForOthers = false;
        // The controller raises the event as an alert.
        bool alert = false;

        bool granted() const;
        db::EventCode code() const;
    };
    static bool grants(Outcome outcome);
    // A card read's time, worked out once however many rules compare with
    // it: its milliseconds since the epoch, the minute of its day and the
    // weekday bits of its day and of the day before (Monday bit 1).
    struct Moment
    {
        explicit Moment(QDateTime time);
        QDateTime time;
        qint64 ms = 0;
        int minute = 0;
        int day = 0;
        int dayBefore = 0;
    };

    // Nothing held (null): every card is unknown.
    static Decision decide(const ControllerConfiguration* held, const DoorState& door, int reader, quint64 cardNumber,
                           const QDateTime& time);
    // The same with the card's holder looked up already (HeldCards; null:
    // the card is unknown), into decision: a card read decides in place, as
    // a copy of a decision just made waits for its stores.
    static void decide(const ControllerConfiguration* held, const HeldCards::Holder* holder, const DoorState& door,
                       int reader, const Moment& moment, Decision& decision);
    // Whether the reader takes a user ID and PIN at its keypad, by what is
    // held: a reader with a keyboard in a mode with "User Id + PIN".
    static bool takesUserIdAndPin(const ControllerConfiguration* held, int reader);
    // A user ID and PIN at a reader that takes them (empty otherwise),
    // decided as a card of that user is once the PIN matched.
    static std::optional<Decision> decidePin(const ControllerConfiguration* held, const DoorState& door, int reader,
                                             int userNumber, const QString& pin, const QDateTime& time);
    // Whether the reader, by what is held, waits for the PIN after a card:
    // a reader with a keyboard in "Card + PIN", "(Card or User Id) + PIN"
    // or "Activity code + Card + PIN".
    static bool asksPinAfterCard(const ControllerConfiguration* held, int reader);
    // The card's decision once the PIN typed after it matched the card
    // user's; the threatcode typed instead opens as it does alone, naming
    // the user; anything else is InvalidPin (naming the user).
    static Decision decideCardPin(const ControllerConfiguration* held, const DoorState& door, int reader,
                                  quint64 cardNumber, const QString& pin, const QDateTime& time);
    // Digits typed alone at a reader with a keyboard (empty for any other):
    // the threatcode or the supercode where the reader takes it, else an
    // invalid PIN.
    static std::optional<Decision> decideCode(const ControllerConfiguration* held, const DoorState& door, int reader,
                                              const QString& code);
    // The operation the door's profiles give it at the time; Controlled
    // outside them. The latest period begun wins.
    static db::DoorTimelineOperation scheduledOperation(const ControllerConfiguration& held, int doorId,
                                                        const QDateTime& time);
    // When the timeline range the door is in at the time ends; null
    // outside its profiles' ranges.
    static QDateTime scheduledUntil(const ControllerConfiguration& held, int doorId, const QDateTime& time);

private:
    static const ControllerConfiguration::DoorInterval* scheduledInterval(const ControllerConfiguration& held,
                                                                          int doorId, const QDateTime& time);
    static db::DoorTimelineOperation effectiveOperation(const DoorState& door);
    static bool covers(const ControllerConfiguration::Interval& interval, const Moment& moment);
    static bool inPeriod(const QDateTime& from, const QDateTime& to, const QDateTime& time);
    // What the controller holds of the user the card or PIN named.
    struct HeldUser
    {
        bool active;
        // The user, when his validity has an end (HeldCards::dated); null
        // otherwise.
        const ControllerConfiguration::User* dated;
        const HeldCards::Rights& rights;
    };
    // The checks after the card or PIN named the user (decision.userId).
    static void decideUser(const ControllerConfiguration& held, const DoorState& door, int reader,
                           const HeldUser& named, const Moment& moment, Decision& decision);
    // Whether the door's effective operation (effectiveOperation) refuses,
    // with the refusal. Not an optional: GCC assembles one returned here in
    // memory and reads it back at once, a stall at every card.
    static bool refusedByDoor(const ControllerConfiguration& held, db::DoorTimelineOperation operation, int doorId,
                              int reader, int userId, Outcome& refusal);
};

} // namespace sarvik::backend
