/*
 * Answers, from the configuration a controller holds and the present state of a door, whether a
 * card, a card with PIN, a user number with PIN or a keyboard code opens the door, and which event
 * code tells it. The card and PIN paths find the user first and then meet in decideUser, which
 * checks the user, the door's operation and the rights, in that order; keyboard codes go their own
 * way. Nothing is remembered between calls: what has happened at the door, such as a manager's
 * arrival, comes in with DoorState. Outcomes for anti-passback, interlock, multicard and bag check
 * have codes in the table, though no decision below sets them.
 */
#include "sarvik/backend/devices/AccessDecider.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/db/DoorReaderRelationDirection.h"
#include "sarvik/db/ReaderKind.h"
#include "sarvik/db/ReaderMode.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace sarvik::backend {

using Config = ControllerConfiguration;
using Operation = db::DoorTimelineOperation;

namespace {

// Every outcome's event code; the texts are the codes' own, and whether it
// grants is the code's (EventTypeInfo), as every reader of the events tells.
struct OutcomeRow
{
    AccessDecider::Outcome outcome;
    db::EventCode code;
};
using O = AccessDecider::Outcome;
using C = db::EventCode;
// rowOf and grantingOutcomes use an outcome's number as the index into this table, so a new
// outcome needs its row at the same place as in the enum.
constexpr OutcomeRow outcomes[] = {
    {O::Granted, C::AccessGranted},
    {O::GrantedDoorOpen, C::AccessGrantedDoorOpen},
    {O::UnknownCard, C::UnknownCard},
    {O::CardNotValid, C::CardNotValid},
    {O::UserNotValid, C::UserNotValid},
    {O::DoorClosed, C::RefusedDoorClosed},
    {O::EnterOnly, C::RefusedEnterOnly},
    {O::ExitOnly, C::RefusedExitOnly},
    {O::ManagersOnly, C::RefusedManagersOnly},
    {O::NoRight, C::RefusedNoRight},
    {O::OutsideTimeProfile, C::RefusedOutsideTimeProfile},
    {O::GrantedAntiPassbackWarning, C::Event42},
    {O::GrantedReturnWarning, C::Event43},
    {O::AntiPassbackViolation, C::AntiPassbackEvent230},
    {O::ReturnTooSoon, C::AntiPassbackEvent231},
    {O::InterlockDoorOpen, C::Event379},
    {O::MulticardWaiting, C::Event382},
    {O::MulticardNotMember, C::Event384},
    {O::InvalidPin, C::InvalidPin},
    {O::GrantedBagcheck, C::Event44},
    {O::BagcheckWaiting, C::Event385},
    {O::BagcheckInProgress, C::Event386},
    // Our own choice among the undescribed codes; no event is stored for a wait.
    {O::WaitingForPin, C::Undefined},
    {O::ThreatcodeOpened, C::AlertEvent380},
    {O::SupercodeOpened, C::Event52},
    {O::SupercodeRefused, C::Event53},
};

// Checks order only: a table that lacks its last rows would pass, which is why the assertion below
// compares the size as well.
constexpr bool inOutcomeOrder()
{
    for (std::size_t i = 0; i < std::size(outcomes); ++i) {
        if (int(outcomes[i].outcome) != int(i))
            return false;
    }
    return true;
}
// The size is measured against SupercodeRefused as the last outcome. An enumerator added after it
// has to take its place here, or the assertion would not ask for the new row.
static_assert(inOutcomeOrder() && std::size(outcomes) == std::size_t(O::SupercodeRefused) + 1,
              "one row per outcome, in the enum's order");

// Indexed: every decision asks it a few times.
const OutcomeRow& rowOf(O outcome)
{
    return outcomes[int(outcome)];
}

// Whether each outcome grants, by its code, worked out once: every card read
// asks it, and the code's answer walks a list.
const std::array<bool, std::size(outcomes)>& grantingOutcomes()
{
    // A function-local static is filled at the first call, and the language makes that safe when
    // several threads arrive at once.
    static const auto granting = [] {
        std::array<bool, std::size(outcomes)> out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = common::EventTypeInfo(int(outcomes[i].code)).isValidRead();
        return out;
    }();
    return granting;
}

// The entry without copying it (cards are decided often); an empty one
// when the map lacks the key.
template <typename Map>
const typename Map::mapped_type& entryOf(const Map& map, const typename Map::key_type& key)
{
    // The result refers into the map or to this shared empty value, so it must not be kept past a
    // change to the map or the map's end.
    static const typename Map::mapped_type none{};
    const auto found = map.constFind(key);
    return found == map.constEnd() ? none : *found;
}

// Monday is bit 1, Sunday bit 64.
int dayBit(const QDate& date)
{
    // Qt counts Monday as 1, so Wednesday (3) gives 1 << 2 = 4. The date has to be valid: for an
    // invalid one Qt returns day 0, and the shift would be negative.
    return 1 << (date.dayOfWeek() - 1);
}

int minuteOf(const QTime& time)
{
    // Seconds are dropped: 08:30:59 is minute 510, just as 08:30:00 is. An interval ending at
    // 08:30 therefore covers that whole minute.
    return time.msecsSinceStartOfDay() / 60000;
}

// Minutes of the day, the end's included; inline, as every card read asks.
inline bool coversMinutes(int weekdays, int start, int end, const AccessDecider::Moment& moment)
{
    // For Friday (bit 16) from 22:00 to 06:00, start is 1320 and end 360. Saturday 02:00 is minute
    // 120, at most 360, and its day before is Friday, so it is covered; Saturday 23:00 is past the
    // start but needs Saturday's own bit and is not. With start equal to end, just that one minute
    // is covered.
    const int at = moment.minute;
    if (start <= end)
        return (weekdays & moment.day) && at >= start && at <= end;
    // Past midnight: the evening belongs to the day, the morning to the one before.
    if (at >= start)
        return weekdays & moment.day;
    return at <= end && (weekdays & moment.dayBefore);
}

} // namespace

// A time of a fixed offset needs no calendar: its day and minute are
// arithmetic, and 1 January 1970 was a Thursday.
AccessDecider::Moment::Moment(QDateTime at) : time(std::move(at)), ms(time.toMSecsSinceEpoch())
{
    // The initializer of ms reads the member time, not the parameter that was moved from, so time
    // has to be declared before ms in the class.
    const Qt::TimeSpec spec = time.timeSpec();
    if (spec == Qt::UTC || spec == Qt::OffsetFromUTC) {
        constexpr qint64 dayMs = 24 * 60 * 60 * 1000;
        // Shifting by the offset first makes the division below yield the local day: 23:30 UTC at
        // an offset of +02:00 counts as 01:30 of the next day.
        const qint64 local = ms + (spec == Qt::UTC ? 0 : qint64(time.offsetFromUtc()) * 1000);
        qint64 days = local / dayMs;
        qint64 msOfDay = local % dayMs;
        // Division rounds toward zero, so 1 ms before the epoch gives day 0 and -1 ms. The
        // correction makes that day -1 and 86399999 ms, the last minute of Wednesday, 31 December
        // 1969.
        if (msOfDay < 0) { // before 1970: the day began earlier
            msOfDay += dayMs;
            --days;
        }
        // Day 0 gives 3, Thursday. The remainder keeps the sign of a negative number: day -4 gives
        // -1, which becomes 6, Sunday.
        int weekday = int((days + 3) % 7); // Monday 0
        if (weekday < 0)
            weekday += 7;
        minute = int(msOfDay) / 60000;
        day = 1 << weekday;
        dayBefore = 1 << (weekday == 0 ? 6 : weekday - 1);
        return;
    }
    // Local time and named zones can change their offset during the year, so the calendar has to
    // tell the day and minute.
    const QDate date = time.date();
    minute = minuteOf(time.time());
    day = dayBit(date);
    dayBefore = dayBit(date.addDays(-1));
}

bool AccessDecider::Decision::granted() const
{
    return grants(outcome);
}

bool AccessDecider::grants(Outcome outcome)
{
    return grantingOutcomes()[std::size_t(outcome)];
}

db::EventCode AccessDecider::Decision::code() const
{
    return rowOf(outcome).code;
}

// Until a manager passed, a manager operation lets managers only.
Operation AccessDecider::effectiveOperation(const DoorState& door)
{
    // The subtraction relies on the numbering: manager operations follow one another from
    // ManagerControlled in the same order as the plain ones from 0. ManagerControlled itself
    // becomes the operation numbered 0.
    if (!common::ACUHelper::isFirstCardOperation(door.operation))
        return door.operation;
    return door.managerArrived ? Operation(int(door.operation) - int(Operation::ManagerControlled))
                               : Operation::ManagersOnly;
}

bool AccessDecider::covers(const Config::Interval& interval, const Moment& moment)
{
    // An invalid time would count as minute 0, midnight, so an interval lacking either end is
    // ruled out before the minutes are compared.
    return interval.start.isValid() && interval.end.isValid()
        && coversMinutes(interval.weekdays, minuteOf(interval.start), minuteOf(interval.end), moment);
}

// An invalid bound leaves its side open. With an end of 23:59:59, a time of 23:59:59.500 is still
// inside and midnight is not.
bool AccessDecider::inPeriod(const QDateTime& from, const QDateTime& to, const QDateTime& time)
{
    // The last second of the end is included.
    return (!from.isValid() || time >= from) && (!to.isValid() || time < to.addSecs(1));
}

const Config::DoorInterval* AccessDecider::scheduledInterval(const Config& held, int doorId, const QDateTime& time)
{
    // Asked at every card for its door and the doors interlocked with it:
    // without a door profile held, no door is scheduled.
    if (held.doorProfiles.isEmpty())
        return nullptr;
    const auto door = held.doors.constFind(doorId);
    if (door == held.doors.constEnd())
        return nullptr;
    // Among the periods running now, the one that began last wins, and one without a start yields
    // to any with a start. With open-ended periods from 1 January and 1 March, 15 March takes the
    // second. Its choice is final: if its profile is not held or has no interval for the moment,
    // the earlier period is not tried.
    const Config::DoorProfilePeriod* latest = nullptr;
    for (const Config::DoorProfilePeriod& period : door->profiles) {
        if (inPeriod(period.from, period.to, time)
            && (!latest || (period.from.isValid() && (!latest->from.isValid() || period.from >= latest->from))))
            latest = &period;
    }
    if (!latest)
        return nullptr;
    const auto profile = held.doorProfiles.constFind(latest->profile);
    if (profile == held.doorProfiles.constEnd())
        return nullptr;
    const Moment moment(time);
    // Where intervals overlap, the first in the profile's order applies. The pointer returned
    // leads into held and is valid only as long as that stays unchanged.
    for (const Config::DoorInterval& interval : *profile) {
        if (covers(interval.interval, moment))
            return &interval;
    }
    return nullptr;
}

Operation AccessDecider::scheduledOperation(const Config& held, int doorId, const QDateTime& time)
{
    const Config::DoorInterval* interval = scheduledInterval(held, doorId, time);
    return interval ? interval->operation : Operation::Controlled;
}

QDateTime AccessDecider::scheduledUntil(const Config& held, int doorId, const QDateTime& time)
{
    // The end minute still belongs to the interval, so the result is one minute later. For 22:00
    // to 06:00, asking at 23:15 gives 06:01 of the next day, and asking at 02:00 gives 06:01 of
    // the same day. Without a covering interval the result is an invalid time.
    const Config::DoorInterval* interval = scheduledInterval(held, doorId, time);
    if (!interval)
        return {};
    const Config::Interval& range = interval->interval;
    // Past midnight, the evening's range ends the next morning.
    const bool overnight =
        minuteOf(range.start) > minuteOf(range.end) && minuteOf(time.time()) >= minuteOf(range.start);
    const QDate day = overnight ? time.date().addDays(1) : time.date();
    return QDateTime(day, QTime(range.end.hour(), range.end.minute()), time.timeSpec()).addSecs(60);
}

// Writes refusal only when it returns true, so a caller may pass the decision's own outcome.
// Expects the result of effectiveOperation: a manager operation passed as it is would reach the
// default and refuse nobody.
bool AccessDecider::refusedByDoor(const Config& held, Operation operation, int doorId, int reader, int userId,
                                  Outcome& refusal)
{
    // The held door only when the operation asks of it.
    const auto heldDoor = [&]() -> const Config::Door& { return entryOf(held.doors, doorId); };
    // A reader without a direction counts as an entry reader.
    const auto exitReader = [&] {
        return heldDoor().readers.value(reader) == int(db::DoorReaderRelationDirection::Out);
    };
    const auto refused = [&refusal](bool refuses, Outcome outcome) {
        if (refuses)
            refusal = outcome;
        return refuses;
    };
    switch (operation) {
    case Operation::Closed:
        return refused(true, Outcome::DoorClosed);
    case Operation::EnterOnly:
        return refused(exitReader(), Outcome::EnterOnly);
    case Operation::ExitOnly:
        return refused(!exitReader(), Outcome::ExitOnly);
    case Operation::ManagersOnly:
        // A door that is not held reads as an empty one without managers, so everyone is refused.
        return refused(!heldDoor().managers.contains(userId), Outcome::ManagersOnly);
    default:
        return false;
    }
}

AccessDecider::Decision AccessDecider::decide(const Config* held, const DoorState& door, int reader, quint64 cardNumber,
                                              const QDateTime& time)
{
    const auto holder = held ? HeldCards::holderOf(*held, cardNumber) : std::nullopt;
    Decision decision;
    decide(held, holder ? &*holder : nullptr, door, reader, Moment(time), decision);
    return decision;
}

void AccessDecider::decide(const Config* held, const HeldCards::Holder* holder, const DoorState& door, int reader,
                           const Moment& moment, Decision& decision)
{
    // Callers may reuse one Decision for many cards; the reset keeps a former card's user or flag
    // out of this answer.
    decision = {};
    decision.doorId = door.doorId ? door.doorId : held ? held->doorOf(reader) : 0;
    // Leaves before a user is set, which decideCardPin takes as the sign that there is no PIN to
    // compare.
    if (!held || !holder)
        return;
    decision.userId = holder->userId;
    const auto valid = [&](const auto& entry) { return inPeriod(entry.validFrom, entry.validTo, moment.time); };
    // The card comes before its user: an expired card of an inactive user gives CardNotValid. The
    // dated flags spare looking up the card or user when there is no period to check.
    if (!holder->usable || (holder->cardDated && !valid(entryOf(held->cards, holder->number)))) {
        decision.outcome = Outcome::CardNotValid;
        return;
    }
    decideUser(*held, door, reader,
               {holder->active, holder->userDated ? &entryOf(held->users, holder->userId) : nullptr, holder->rights},
               moment, decision);
}

bool AccessDecider::takesUserIdAndPin(const Config* held, int reader)
{
    // decidePin reads held without a check of its own after this returns true, so a null
    // configuration has to give false.
    if (!held)
        return false;
    const auto found = held->readers.constFind(reader);
    if (found == held->readers.constEnd() || !(found->kind & int(db::ReaderKind::Keyboard)))
        return false;
    return found->mode == int(db::ReaderMode::UserIdPinOrCard) || found->mode == int(db::ReaderMode::CardOrUserIdPin);
}

bool AccessDecider::asksPinAfterCard(const Config* held, int reader)
{
    if (!held)
        return false;
    const auto found = held->readers.constFind(reader);
    if (found == held->readers.constEnd() || !(found->kind & int(db::ReaderKind::Keyboard)))
        return false;
    // CardOrUserIdPin appears here and in takesUserIdAndPin: such a reader takes a user number
    // with PIN, and a card there needs the PIN too. With UserIdPinOrCard the card alone is enough.
    const auto mode = db::ReaderMode(found->mode);
    return mode == db::ReaderMode::CardPin || mode == db::ReaderMode::CardOrUserIdPin
        || mode == db::ReaderMode::ActivityCodeCardPin;
}

AccessDecider::Decision AccessDecider::decideCardPin(const Config* held, const DoorState& door, int reader,
                                                     quint64 cardNumber, const QString& pin, const QDateTime& time)
{
    Decision decision = decide(held, door, reader, cardNumber, time);
    if (!decision.userId)
        return decision;
    const Config::User& user = entryOf(held->users, *decision.userId);
    // The right PIN leaves the card's answer as it was, a refusal included. A user without a
    // stored PIN matches no entry, not even an empty one.
    if (!user.pin.isEmpty() && user.pin == Config::pinDigest(held->pinSalt, *decision.userId, pin))
        return decision;
    // The threatcode in place of the PIN: the holder is made to open.
    if (auto code = decideCode(held, door, reader, pin); code && code->outcome == Outcome::ThreatcodeOpened) {
        code->userId = decision.userId;
        return *code;
    }
    // Replaces a refusal such as NoRight as well as a grant. The flag is cleared with it, so that
    // a manager's card with a wrong PIN does not open the door to others.
    decision.outcome = Outcome::InvalidPin;
    decision.opensForOthers = false;
    return decision;
}

std::optional<AccessDecider::Decision> AccessDecider::decideCode(const Config* held, const DoorState& door, int reader,
                                                                 const QString& code)
{
    if (!held)
        return std::nullopt;
    const auto found = held->readers.constFind(reader);
    if (found == held->readers.constEnd() || !(found->kind & int(db::ReaderKind::Keyboard)))
        return std::nullopt;
    Decision decision;
    decision.doorId = door.doorId ? door.doorId : held->doorOf(reader);
    decision.outcome = Outcome::InvalidPin;
    const QByteArray digest = Config::codeDigest(held->pinSalt, code);
    // Without this return, an empty digest would equal a held code that is empty.
    if (digest.isEmpty())
        return decision;
    // Each code counts only where the reader has it switched on. The threatcode is compared first
    // and wins if both are the same; it does not ask the door's operation, so it opens a closed
    // door too.
    if (found->threatcode && digest == held->threatcode) {
        decision.outcome = Outcome::ThreatcodeOpened;
        decision.alert = entryOf(held->doors, decision.doorId).threatcodeAlert;
    } else if (found->supercode && digest == held->supercode) {
        // A door still waiting for its manager counts as ManagersOnly here, so the supercode is
        // refused until one has passed.
        const Operation operation = effectiveOperation(door);
        decision.outcome = operation == Operation::Open ? Outcome::GrantedDoorOpen
            : operation == Operation::Controlled        ? Outcome::SupercodeOpened
                                                        : Outcome::SupercodeRefused;
    }
    return decision;
}

std::optional<AccessDecider::Decision> AccessDecider::decidePin(const Config* held, const DoorState& door, int reader,
                                                                int userNumber, const QString& pin,
                                                                const QDateTime& time)
{
    if (!takesUserIdAndPin(held, reader))
        return std::nullopt;
    Decision decision;
    decision.doorId = door.doorId ? door.doorId : held->doorOf(reader);
    decision.outcome = Outcome::InvalidPin;
    // By the lowest id among users of that number, the one the PIN matches.
    std::optional<int> named;
    // A number of 0 or less names nobody. If users 7 and 12 share number 5 and the PIN is that of
    // 12, the decision is about 12; if it fits neither, the refusal names 7.
    for (auto it = held->users.constBegin(); userNumber > 0 && it != held->users.constEnd(); ++it) {
        if (it->number != userNumber)
            continue;
        const bool matches = !it->pin.isEmpty() && it->pin == Config::pinDigest(held->pinSalt, it.key(), pin);
        if (matches && (!decision.userId || it.key() < *decision.userId))
            decision.userId = it.key();
        if (!named || it.key() < *named)
            named = it.key();
    }
    if (!decision.userId) {
        decision.userId = named; // a wrong PIN is the named user's
        return decision;
    }
    const int userId = *decision.userId;
    const Config::User& user = entryOf(held->users, userId);
    decideUser(*held, door, reader,
               {user.active, HeldCards::dated(user.validFrom, user.validTo) ? &user : nullptr,
                HeldCards::rightsOf(*held, userId)},
               Moment(time), decision);
    return decision;
}

void AccessDecider::decideUser(const Config& held, const DoorState& door, int reader, const HeldUser& named,
                               const Moment& moment, Decision& decision)
{
    // The caller must have set userId and doorId in the decision: the first is read without a
    // check, the second finds the door's managers.
    const int userId = *decision.userId;
    if (!named.active || (named.dated && !inPeriod(named.dated->validFrom, named.dated->validTo, moment.time))) {
        decision.outcome = Outcome::UserNotValid;
        return;
    }
    const Operation operation = effectiveOperation(door);
    // An open door grants before the rights are read, so a valid user without any right at this
    // reader gets GrantedDoorOpen.
    if (operation == Operation::Open) {
        decision.outcome = Outcome::GrantedDoorOpen;
        return;
    }
    // Most doors are controlled: nothing to ask of the door then.
    if (operation != Operation::Controlled
        && refusedByDoor(held, operation, decision.doorId, reader, userId, decision.outcome))
        return;
    bool atReader = false, allowed = false;
    // One covering right is enough. With rights from 08:00 to 12:00 and 13:00 to 17:00 at this
    // reader, 12:30 finds the reader but no time and ends as OutsideTimeProfile; NoRight means
    // that no right names the reader at all.
    for (const HeldCards::Right& right : named.rights) {
        if (right.reader != reader)
            continue;
        atReader = true;
        if (coversMinutes(right.weekdays, right.start, right.end, moment)) {
            allowed = true;
            break;
        }
    }
    if (!atReader) {
        decision.outcome = Outcome::NoRight;
        return;
    }
    if (!allowed) {
        decision.outcome = Outcome::OutsideTimeProfile;
        return;
    }
    // Only a manager operation differs from the door's own until a manager passed.
    decision.opensForOthers = !door.managerArrived && operation != door.operation
        && entryOf(held.doors, decision.doorId).managers.contains(userId);
    decision.outcome = Outcome::Granted;
}

} // namespace sarvik::backend
