/*
 * Applies the interlock, anti-passback and multicard rules, in that order, to a card the earlier
 * checks granted. received() turns a configuration into per-reader and per-door tables, at() finds
 * a reader's entry, and judge() runs the rules on it. pass() alone records open doors and who is
 * inside, once no rule has refused; hold-ups and presented cards are noted while judging. Doors
 * refer to each other by index, so they are only appended until clear() drops doors and readers
 * together.
 */
#include "sarvik/backend/simulator/private/DoorRuleStates.h"

#include "sarvik/db/ACUAntiPassbackAreaReadersRelationDirection.h"
#include "sarvik/db/AntiPassbackAreaAbstractPreventionMode.h"
#include "sarvik/db/AntiPassbackConfigMode.h"

#include <algorithm>

namespace sarvik::backend {

using Config = ControllerConfiguration;
using Outcome = AccessDecider::Outcome;

// Ids and rules are parallel vectors, matched by position. The pointer is good until the next
// received() or clear(), which rebuild or empty them.
const DoorRuleStates::ReaderRules* DoorRuleStates::at(int reader) const
{
    const auto found = std::find(_readerIds.begin(), _readerIds.end(), reader);
    return found == _readerIds.end() ? nullptr : &_readers[std::size_t(found - _readerIds.begin())];
}

void DoorRuleStates::judge(const Config& held, AccessDecider::Decision& decision, int reader,
                           const ReaderRules* readerRules, const AccessDecider::Moment& moment,
                           const OpenDoor& heldOpen)
{
    const qint64 now = moment.ms;
    Door* const door = doorOf(decision.doorId, readerRules);
    // A code names nobody: only the interlock asks of it, and never of the threatcode.
    const bool threatcode = decision.outcome == Outcome::ThreatcodeOpened;
    if (threatcode || decision.outcome == Outcome::SupercodeOpened) {
        // A code that passes still starts the door's open time, so interlocked doors see it as
        // open; the empty passage leaves presence and presented cards alone.
        if (!threatcode && interlocked(door, now, heldOpen))
            decision.outcome = Outcome::InterlockDoorOpen;
        else
            pass(door, now, {});
        return;
    }
    // A door open anyway lets anyone through: nothing to enforce.
    if (decision.outcome != Outcome::Granted || !decision.userId)
        return;
    const int user = *decision.userId;
    if (interlocked(door, now, heldOpen)) {
        decision.outcome = Outcome::InterlockDoorOpen;
        return;
    }
    Passage passage;
    bool alert = false;
    Outcome apb = Outcome::Granted;
    const bool judged = antiPassback(held, readerRules, user, now, alert, passage, apb);
    decision.alert = alert;
    // A warned grant is not final yet: it goes on to the multicard rules, and its outcome is set
    // only when those let the card through.
    if (judged && !AccessDecider::grants(apb)) {
        decision.outcome = apb;
        return;
    }
    Outcome waiting = Outcome::MulticardWaiting;
    if (!held.multicard.isEmpty() && multicard(held, reader, user, now, passage, waiting)) {
        decision.outcome = waiting;
        return;
    }
    if (judged)
        decision.outcome = apb;
    pass(door, now, passage);
}

DoorRuleStates::Door* DoorRuleStates::doorOf(int doorId, const ReaderRules* reader)
{
    // The reader's entry names only its first door, so a decision for another door falls through
    // to the search.
    if (reader && reader->doorIndex >= 0 && reader->door == doorId)
        return &_doors[std::size_t(reader->doorIndex)];
    const auto found =
        std::find_if(_doors.begin(), _doors.end(), [doorId](const Door& door) { return door.id == doorId; });
    return found == _doors.end() ? nullptr : &*found;
}

// Adding a door may move the vector's storage, so no pointer or reference to a door may be kept
// across this call.
int DoorRuleStates::indexOf(int doorId)
{
    const auto found =
        std::find_if(_doors.begin(), _doors.end(), [doorId](const Door& door) { return door.id == doorId; });
    if (found != _doors.end())
        return int(found - _doors.begin());
    _doors.push_back({doorId, {}, {}});
    return int(_doors.size()) - 1;
}

quint64 DoorRuleStates::presenceKey(int area, int user)
{
    // Area 2 and user 7 give 0x0000000200000007. The cast to quint32 keeps a negative user id from
    // spilling into the area's half.
    return (quint64(quint32(area)) << 32) | quint32(user);
}

int DoorRuleStates::areaOf(quint64 presenceKey)
{
    return int(quint32(presenceKey >> 32));
}

bool DoorRuleStates::interlocked(const Door* door, qint64 time, const OpenDoor& heldOpen) const
{
    if (!door)
        return false;
    // The end of the open time is exclusive: a door opened at 1000 for 5000 ms blocks its
    // neighbours at 5999 but not at 6000. A door held open without a grant blocks them whatever
    // its time.
    for (const int other : door->interlocked) {
        const Door& that = _doors[std::size_t(other)];
        if (that.openUntil > time || heldOpen(that.id))
            return true;
    }
    return false;
}

bool DoorRuleStates::antiPassback(const Config& held, const ReaderRules* reader, int user, qint64 time, bool& alert,
                                  Passage& passage, Outcome& outcome)
{
    if (!reader || !held.antiPassback || held.antiPassback->mode == 0)
        return false;
    const auto mode = db::AntiPassbackConfigMode(held.antiPassback->mode);
    // The first area that objects decides the card. Areas that accept it are only collected in the
    // passage, so a refusal leaves the user where they were.
    for (const AreaAtReader& at : reader->areas) {
        const Config::AntiPassbackArea& area = at.rules;
        if (area.exceptions.contains(user))
            continue;
        const bool entering = at.entering;
        Presence& presence = _presence[presenceKey(at.area, user)];
        passage.areas.append({&presence, entering});
        // A hold-up refuses both directions and is not prolonged by further attempts, which raise
        // no alert either. With 30 seconds from a violation at 100000, a card at 129999 is
        // refused; at 130000 it is judged afresh.
        if (presence.suspendedUntil && time < *presence.suspendedUntil) {
            outcome = Outcome::AntiPassbackViolation;
            return true;
        }
        // Someone never seen in the area may first pass either way. After that, entering while
        // inside or leaving while outside is the violation.
        const bool known = presence.inside || presence.left;
        if (known && presence.inside == entering) {
            alert = held.antiPassback->alertOnViolation;
            if (mode == db::AntiPassbackConfigMode::WarningOnly) {
                outcome = Outcome::GrantedAntiPassbackWarning;
                return true;
            }
            if (mode == db::AntiPassbackConfigMode::HoldUp)
                presence.suspendedUntil = time + qint64(held.antiPassback->holdUpSeconds) * 1000;
            outcome = Outcome::AntiPassbackViolation;
            return true;
        }
        // The time counts from the last exit: with 60 return seconds and an exit at 100000, entry
        // at 159999 is too soon and at 160000 is not.
        const bool tooSoon = entering && area.preventReturn && presence.left
            && time < *presence.left + qint64(area.returnSeconds) * 1000;
        if (tooSoon) {
            alert = area.alertOnReturn;
            outcome = area.returnMode == int(db::AntiPassbackAreaAbstractPreventionMode::WarningOnly)
                ? Outcome::GrantedReturnWarning
                : Outcome::ReturnTooSoon;
            return true;
        }
    }
    return false;
}

bool DoorRuleStates::multicard(const Config& held, int reader, int user, qint64 time, Passage& passage,
                               Outcome& outcome)
{
    // Each enabled location listing the reader has to be satisfied in turn, unless it excepts the
    // user or has no rules.
    for (auto it = held.multicard.begin(); it != held.multicard.end(); ++it) {
        const Config::MulticardLocation& location = *it;
        if (!location.enabled || location.rules.isEmpty() || !location.readers.contains(reader)
            || location.exceptions.contains(user))
            continue;
        // A mandatory user is a member even if no rule lists them.
        const bool member = location.mandatory.contains(user)
            || std::any_of(location.rules.begin(), location.rules.end(),
                           [user](const Config::MulticardRule& rule) { return rule.members.contains(user); });
        // A stranger's card is refused before it is recorded, so it does not disturb the cards
        // already waiting.
        if (!member) {
            outcome = Outcome::MulticardNotMember;
            return true;
        }
        QList<Presented>& presented = _presented[it.key()];
        // The user's own earlier card goes too, so presenting twice counts once and renews the
        // time. A card from 0 still counts at 9999 and has expired at 10000.
        presented.erase(
            std::remove_if(presented.begin(), presented.end(),
                           [&](const Presented& p) { return p.user == user || time - p.time >= MulticardWindowMs; }),
            presented.end());
        presented << Presented{user, time};
        QSet<int> users;
        for (const Presented& p : presented)
            users.insert(p.user);
        // One of the mandatory users is enough; they need not all be there.
        const bool mandatoryThere = location.mandatory.isEmpty() || location.mandatory.intersects(users);
        const bool enough =
            std::any_of(location.rules.begin(), location.rules.end(), [&](const Config::MulticardRule& rule) {
                // intersect() changes the set it is called on, hence the copy for each rule. With
                // members 1, 2 and 3 and a minimum of 2, user 1 waits and user 2 then completes
                // the rule. A minimum below 1 counts as 1.
                return QSet<int>(users).intersect(rule.members).size() >= std::max(1, rule.minimum);
            });
        if (!mandatoryThere || !enough) {
            outcome = Outcome::MulticardWaiting;
            return true;
        }
        // The cards are removed only in pass(), since a further location may still make this card
        // wait.
        passage.openedLocations.append(it.key());
    }
    return false;
}

void DoorRuleStates::pass(Door* door, qint64 time, const Passage& passage)
{
    // A door without an open time in the current configuration keeps the end it had.
    if (door && door->openMs)
        door->openUntil = time + *door->openMs;
    for (const auto& [presence, entering] : passage.areas) {
        presence->inside = entering;
        // Entering clears the exit time, so the return rule sees only people who are outside.
        presence->left = entering ? std::nullopt : std::optional(time);
    }
    for (const int location : passage.openedLocations)
        _presented.remove(location);
}

void DoorRuleStates::resetAntiPassback()
{
    // Running hold-ups go as well, since they are kept in the same entries.
    _presence.clear();
}

void DoorRuleStates::received(const Config& held)
{
    index(held);
    // Only areas missing from the configuration lose their people; one that is merely disabled
    // keeps them for when it is enabled again. The same goes for the multicard locations below.
    for (auto it = _presence.begin(); it != _presence.end();) {
        if (held.antiPassbackAreas.contains(areaOf(it.key())))
            ++it;
        else
            it = _presence.erase(it);
    }
    for (auto it = _presented.begin(); it != _presented.end();) {
        if (held.multicard.contains(it.key()))
            ++it;
        else
            it = _presented.erase(it);
    }
}

void DoorRuleStates::clear()
{
    _readerIds.clear();
    _readers.clear();
    _doors.clear();
    _presence.clear();
    _presented.clear();
}

void DoorRuleStates::index(const Config& held)
{
    _readerIds.clear();
    _readers.clear();
    // Doors stay, with their ids, indexes and open times; only their rules are reset. A door
    // opened just before a new configuration thus still counts as open for the interlock.
    for (Door& door : _doors) {
        door.openMs.reset();
        door.interlocked.clear();
    }
    // The returned reference holds only until the next unknown reader is added, which may move the
    // vector.
    const auto readerRules = [this](int reader) -> ReaderRules& {
        const auto found = std::find(_readerIds.begin(), _readerIds.end(), reader);
        if (found != _readerIds.end())
            return _readers[std::size_t(found - _readerIds.begin())];
        _readerIds.push_back(reader);
        return _readers.emplace_back();
    };
    for (auto door = held.doors.begin(); door != held.doors.end(); ++door) {
        const int index = indexOf(door.key());
        _doors[std::size_t(index)].openMs = door->openMs;
        for (auto reader = door->readers.begin(); reader != door->readers.end(); ++reader) {
            ReaderRules& rules = readerRules(reader.key());
            if (!rules.door) { // the first door that has it
                rules.door = door.key();
                rules.doorIndex = index;
            }
        }
    }
    for (const Config::InterlockArea& area : held.interlockAreas) {
        if (!area.enabled)
            continue;
        for (const int door : area.doors) {
            // Doors 1, 2 and 3 in one area give door 1 the neighbours 2 and 3, and so on. Doors
            // sharing two areas are listed twice, which does not change the answer of
            // interlocked().
            for (const int other : area.doors) {
                if (other == door)
                    continue;
                // Looked up before the door below is indexed, because adding a door could move the
                // storage that reference points into.
                const int otherIndex = indexOf(other);
                _doors[std::size_t(indexOf(door))].interlocked.push_back(otherIndex);
            }
        }
    }
    for (auto area = held.antiPassbackAreas.begin(); area != held.antiPassbackAreas.end(); ++area) {
        if (!area->enabled)
            continue;
        for (auto reader = area->readers.begin(); reader != area->readers.end(); ++reader) {
            // Any direction other than Out counts as entering.
            const bool entering = *reader != int(db::ACUAntiPassbackAreaReadersRelationDirection::Out);
            readerRules(reader.key()).areas.push_back({area.key(), entering, *area});
        }
    }
}

} // namespace sarvik::backend
