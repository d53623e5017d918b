/*
 * Decides whether a card shown at a reader opens the door, from a controller's held configuration,
 * the door's current state and a time. decide() is a chain in which the first check that applies
 * settles the outcome: card, user, door operation, then the user's rights at the reader and their
 * time profiles. covers() and inPeriod() are the shared time tests, for weekly intervals and for
 * dated validity. One table ties an outcome to its event code and to whether it grants. Nothing is
 * remembered between calls: the door's state comes in from the caller.
 */
#include "sarvik/backend/AccessDecider.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/AccessTimelineCondition.h"
#include "sarvik/db/AccessTimelineFallbackOperation.h"
#include "sarvik/db/DoorReaderRelationDirection.h"

#include <algorithm>
#include <iterator>

namespace sarvik::backend {

using Config = ControllerConfiguration;
using Operation = db::DoorTimelineOperation;

namespace {

// Every outcome's event code; the texts are the codes' own.
struct OutcomeRow
{
    AccessDecider::Outcome outcome;
    db::EventCode code;
    bool granted;
};
using O = AccessDecider::Outcome;
using C = db::EventCode;
// An outcome needs a row here before a decision may carry it: granted() and code() both look it
// up, and Q_ASSERT checks this in debug builds.
constexpr OutcomeRow outcomes[] = {
    {O::Granted, C::AccessGranted, true},
    {O::GrantedDoorOpen, C::AccessGrantedDoorOpen, true},
    {O::UnknownCard, C::UnknownCard, false},
    {O::CardNotValid, C::CardNotValid, false},
    {O::UserNotValid, C::UserNotValid, false},
    {O::DoorClosed, C::RefusedDoorClosed, false},
    {O::EnterOnly, C::RefusedEnterOnly, false},
    {O::ExitOnly, C::RefusedExitOnly, false},
    {O::ManagersOnly, C::RefusedManagersOnly, false},
    {O::NoRight, C::RefusedNoRight, false},
    {O::OutsideTimeProfile, C::RefusedOutsideTimeProfile, false},
    {O::GrantedAntiPassbackWarning, C::Event42, true},
    {O::GrantedReturnWarning, C::Event43, true},
    {O::AntiPassbackViolation, C::AntiPassbackEvent230, false},
    {O::ReturnTooSoon, C::AntiPassbackEvent231, false},
    {O::InterlockDoorOpen, C::Event379, false},
    {O::MulticardWaiting, C::Event382, false},
    {O::MulticardNotMember, C::Event384, false},
};

const OutcomeRow& rowOf(O outcome)
{
    const auto found = std::find_if(std::begin(outcomes), std::end(outcomes),
                                    [outcome](const OutcomeRow& row) { return row.outcome == outcome; });
    Q_ASSERT(found != std::end(outcomes));
    return *found;
}

// Monday is bit 1, Sunday bit 64.
int dayBit(const QDate& date)
{
    // QDate counts Monday as 1 and Sunday as 7, so Wednesday gives 1 << 2 = 4.
    return 1 << (date.dayOfWeek() - 1);
}

// Seconds are dropped, so an interval that ends at 17:00 still covers 17:00:59.
int minuteOf(const QTime& time)
{
    return time.hour() * 60 + time.minute();
}

} // namespace

bool AccessDecider::Decision::granted() const
{
    return grants(outcome);
}

bool AccessDecider::grants(Outcome outcome)
{
    return rowOf(outcome).granted;
}

db::EventCode AccessDecider::Decision::code() const
{
    return rowOf(outcome).code;
}

// Until a manager passed, a manager operation lets managers only.
Operation AccessDecider::effectiveOperation(const DoorState& door)
{
    if (!common::ACUHelper::isFirstCardOperation(door.operation))
        return door.operation;
    // The manager operations have to follow ManagerControlled in the order in which the plain ones
    // count up from 0: the subtraction turns ManagerControlled into value 0 and the one after it
    // into 1.
    return door.managerArrived ? Operation(int(door.operation) - int(Operation::ManagerControlled))
                               : Operation::ManagersOnly;
}

// The weekdays name the day on which the interval starts. With 22:00 to 06:00 on Mondays, Tuesday
// 05:00 is minute 300, within 360, and the day before has Monday's bit, so it is covered; Monday
// 05:00 would need Sunday's bit. An interval without a valid start or end covers nothing.
bool AccessDecider::covers(const Config::Interval& interval, const QDateTime& time)
{
    if (!interval.start.isValid() || !interval.end.isValid())
        return false;
    const int at = minuteOf(time.time()), start = minuteOf(interval.start), end = minuteOf(interval.end);
    if (start <= end)
        return (interval.weekdays & dayBit(time.date())) && at >= start && at <= end;
    // Past midnight: the evening belongs to the day, the morning to the one before.
    if (at >= start)
        return interval.weekdays & dayBit(time.date());
    return at <= end && (interval.weekdays & dayBit(time.date().addDays(-1)));
}

// An invalid bound leaves that side open. An end of 12:00:00 admits 12:00:00.999 and refuses
// 12:00:01.
bool AccessDecider::inPeriod(const QDateTime& from, const QDateTime& to, const QDateTime& time)
{
    // The last second of the end is included.
    return (!from.isValid() || time >= from) && (!to.isValid() || time < to.addSecs(1));
}

// Among the door's profile periods in force, the one that began last wins: of two begun 30 and 5
// days ago, the second. On equal starts the later in the list wins, and a period without a start
// yields to a dated one.
Operation AccessDecider::scheduledOperation(const Config& held, int doorId, const QDateTime& time)
{
    const auto door = held.doors.constFind(doorId);
    if (door == held.doors.constEnd())
        return Operation::Controlled;
    const Config::DoorProfilePeriod* latest = nullptr;
    for (const Config::DoorProfilePeriod& period : door->profiles) {
        if (inPeriod(period.from, period.to, time)
            && (!latest || (period.from.isValid() && (!latest->from.isValid() || period.from >= latest->from))))
            latest = &period;
    }
    if (!latest)
        return Operation::Controlled;
    // The first interval that covers the time decides, so the order of overlapping intervals
    // matters.
    for (const Config::DoorInterval& interval : held.doorProfiles.value(latest->profile)) {
        if (covers(interval.interval, time))
            return interval.operation;
    }
    return Operation::Controlled;
}

bool AccessDecider::inTime(const Config& held, const Config::Right& right, const QDateTime& time)
{
    // One covering interval that allows is enough; a covering one that does not allow leaves the
    // later ones to be tried.
    for (const Config::AccessInterval& access : held.timeProfiles.value(right.timeProfile)) {
        if (!covers(access.interval, time))
            continue;
        // Until work schedules exist, the work conditions take their fallback.
        if (access.condition == int(db::AccessTimelineCondition::AlwaysGranted)
            || access.fallback == int(db::AccessTimelineFallbackOperation::Allow))
            return true;
    }
    return false;
}

// nullopt means that the door's operation has no objection, not that access is granted: decide()
// still checks the rights.
std::optional<AccessDecider::Outcome> AccessDecider::doorRefusal(const Config& held, const DoorState& door, int doorId,
                                                                 int reader, int userId)
{
    const Operation operation = effectiveOperation(door);
    // A reader without a direction counts as an entry reader.
    const bool exitReader = held.doors.value(doorId).readers.value(reader) == int(db::DoorReaderRelationDirection::Out);
    switch (operation) {
    case Operation::Closed:
        return Outcome::DoorClosed;
    case Operation::EnterOnly:
        return exitReader ? std::optional(Outcome::EnterOnly) : std::nullopt;
    case Operation::ExitOnly:
        return exitReader ? std::nullopt : std::optional(Outcome::ExitOnly);
    case Operation::ManagersOnly:
        return held.doors.value(doorId).managers.contains(userId) ? std::nullopt : std::optional(Outcome::ManagersOnly);
    default:
        return std::nullopt;
    }
}

AccessDecider::Decision AccessDecider::decide(const Config* held, const DoorState& door, int reader, quint64 cardNumber,
                                              const QDateTime& time)
{
    Decision decision;
    decision.doorId = held ? held->doorOf(reader) : 0;
    // Without a configuration this is a default iterator; the !held test below comes first so that
    // it is neither compared nor dereferenced.
    const auto card = held ? held->cards.constFind(cardNumber) : QMap<quint64, Config::Card>::const_iterator();
    // A card whose user is missing from the configuration ends here as well, with the decision's
    // default outcome and user.
    if (!held || card == held->cards.constEnd() || !held->users.contains(card->userId))
        return decision;
    decision.userId = card->userId;
    const Config::User& user = held->users[card->userId];
    const auto outcome = [&decision](Outcome value) {
        decision.outcome = value;
        return decision;
    };
    // A card without a state counts as active.
    if ((card->state && *card->state != db::CardStatusState::Active) || !inPeriod(card->validFrom, card->validTo, time))
        return outcome(Outcome::CardNotValid);
    if (!user.active || !inPeriod(user.validFrom, user.validTo, time))
        return outcome(Outcome::UserNotValid);
    // An open door grants before rights and time profiles are looked at, but not to an invalid
    // card or user, which were turned away above.
    if (effectiveOperation(door) == Operation::Open)
        return outcome(Outcome::GrantedDoorOpen);
    if (const auto refusal = doorRefusal(*held, door, decision.doorId, reader, card->userId))
        return outcome(*refusal);
    const QList<Config::Right> rights = held->rights.value(card->userId);
    // The rights are searched twice to tell two refusals apart: no right at this reader gives
    // NoRight, rights there that are all outside their times give OutsideTimeProfile.
    const bool atReader = std::any_of(rights.begin(), rights.end(),
                                      [reader](const Config::Right& right) { return right.reader == reader; });
    if (!atReader)
        return outcome(Outcome::NoRight);
    const bool allowed = std::any_of(rights.begin(), rights.end(), [&](const Config::Right& right) {
        return right.reader == reader && inTime(*held, right, time);
    });
    if (!allowed)
        return outcome(Outcome::OutsideTimeProfile);
    // Set for the manager whose pass ends the ManagersOnly phase. The door state is const here, so
    // whoever keeps it has to set managerArrived.
    decision.opensForOthers = common::ACUHelper::isFirstCardOperation(door.operation) && !door.managerArrived
        && held->doors.value(decision.doorId).managers.contains(card->userId);
    return outcome(Outcome::Granted);
}

} // namespace sarvik::backend
