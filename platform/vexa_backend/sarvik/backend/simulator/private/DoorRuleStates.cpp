#include "sarvik/backend/simulator/private/DoorRuleStates.h"

#include "sarvik/db/ACUAntiPassbackAreaReadersRelationDirection.h"
#include "sarvik/db/AntiPassbackAreaAbstractPreventionMode.h"
#include "sarvik/db/AntiPassbackConfigMode.h"

#include <algorithm>

namespace sarvik::backend {

using Config = ControllerConfiguration;
using Outcome = AccessDecider::Outcome;

const DoorRuleStates::ReaderRules* DoorRuleStates::at(int reader) const
{
    const auto found = _readers.constFind(reader);
    return found == _readers.constEnd() ? nullptr : &*found;
}

void DoorRuleStates::judge(const Config& held, AccessDecider::Decision& decision, int reader,
                           const ReaderRules* readerRules, const AccessDecider::Moment& moment,
                           const OpenDoor& heldOpen)
{
    const qint64 now = moment.ms;
    const DoorRules* doorRules = doorRulesOf(decision.doorId, readerRules);
    // A code names nobody: only the interlock asks of it, and never of the threatcode.
    const bool threatcode = decision.outcome == Outcome::ThreatcodeOpened;
    if (threatcode || decision.outcome == Outcome::SupercodeOpened) {
        if (!threatcode && interlocked(doorRules, now, heldOpen))
            decision.outcome = Outcome::InterlockDoorOpen;
        else
            pass(doorRules, decision.doorId, now, {});
        return;
    }
    // A door open anyway lets anyone through: nothing to enforce.
    if (decision.outcome != Outcome::Granted || !decision.userId)
        return;
    const int user = *decision.userId;
    if (interlocked(doorRules, now, heldOpen)) {
        decision.outcome = Outcome::InterlockDoorOpen;
        return;
    }
    Passage passage;
    bool alert = false;
    const auto apb = antiPassback(held, readerRules, user, now, alert, passage);
    decision.alert = alert;
    if (apb && !AccessDecider::grants(*apb)) {
        decision.outcome = *apb;
        return;
    }
    const auto waiting = held.multicard.isEmpty() ? std::nullopt : multicard(held, reader, user, now, passage);
    if (waiting) {
        decision.outcome = *waiting;
        return;
    }
    if (apb)
        decision.outcome = *apb;
    pass(doorRules, decision.doorId, now, passage);
}

const DoorRuleStates::DoorRules* DoorRuleStates::doorRulesOf(int doorId, const ReaderRules* reader) const
{
    if (reader && reader->door && reader->door == doorId)
        return &reader->doorRules;
    const auto door = _doors.constFind(doorId);
    return door == _doors.constEnd() ? nullptr : &*door;
}

quint64 DoorRuleStates::presenceKey(int area, int user)
{
    return (quint64(quint32(area)) << 32) | quint32(user);
}

int DoorRuleStates::areaOf(quint64 presenceKey)
{
    return int(quint32(presenceKey >> 32));
}

bool DoorRuleStates::interlocked(const DoorRules* door, qint64 time, const OpenDoor& heldOpen) const
{
    if (!door)
        return false;
    for (const int other : door->interlocked) {
        const auto open = _openUntil.constFind(other);
        if ((open != _openUntil.constEnd() && *open > time) || heldOpen(other))
            return true;
    }
    return false;
}

std::optional<Outcome> DoorRuleStates::antiPassback(const Config& held, const ReaderRules* reader, int user,
                                                    qint64 time, bool& alert, Passage& passage)
{
    if (!reader || !held.antiPassback || held.antiPassback->mode == 0)
        return std::nullopt;
    const auto mode = db::AntiPassbackConfigMode(held.antiPassback->mode);
    for (const AreaAtReader& at : reader->areas) {
        const Config::AntiPassbackArea& area = at.rules;
        if (area.exceptions.contains(user))
            continue;
        const bool entering = at.entering;
        Presence& presence = _presence[presenceKey(at.area, user)];
        passage.areas.append({&presence, entering});
        if (presence.suspendedUntil && time < *presence.suspendedUntil)
            return Outcome::AntiPassbackViolation;
        const bool known = presence.inside || presence.left;
        if (known && presence.inside == entering) {
            alert = held.antiPassback->alertOnViolation;
            if (mode == db::AntiPassbackConfigMode::WarningOnly)
                return Outcome::GrantedAntiPassbackWarning;
            if (mode == db::AntiPassbackConfigMode::HoldUp)
                presence.suspendedUntil = time + qint64(held.antiPassback->holdUpSeconds) * 1000;
            return Outcome::AntiPassbackViolation;
        }
        const bool tooSoon = entering && area.preventReturn && presence.left
            && time < *presence.left + qint64(area.returnSeconds) * 1000;
        if (tooSoon) {
            alert = area.alertOnReturn;
            return area.returnMode == int(db::AntiPassbackAreaAbstractPreventionMode::WarningOnly)
                ? Outcome::GrantedReturnWarning
                : Outcome::ReturnTooSoon;
        }
    }
    return std::nullopt;
}

std::optional<Outcome> DoorRuleStates::multicard(const Config& held, int reader, int user, qint64 time,
                                                 Passage& passage)
{
    for (auto it = held.multicard.begin(); it != held.multicard.end(); ++it) {
        const Config::MulticardLocation& location = *it;
        if (!location.enabled || location.rules.isEmpty() || !location.readers.contains(reader)
            || location.exceptions.contains(user))
            continue;
        const bool member = location.mandatory.contains(user)
            || std::any_of(location.rules.begin(), location.rules.end(),
                           [user](const Config::MulticardRule& rule) { return rule.members.contains(user); });
        if (!member)
            return Outcome::MulticardNotMember;
        QList<Presented>& presented = _presented[it.key()];
        presented.erase(
            std::remove_if(presented.begin(), presented.end(),
                           [&](const Presented& p) { return p.user == user || time - p.time >= MulticardWindowMs; }),
            presented.end());
        presented << Presented{user, time};
        QSet<int> users;
        for (const Presented& p : presented)
            users.insert(p.user);
        const bool mandatoryThere = location.mandatory.isEmpty() || location.mandatory.intersects(users);
        const bool enough =
            std::any_of(location.rules.begin(), location.rules.end(), [&](const Config::MulticardRule& rule) {
                return QSet<int>(users).intersect(rule.members).size() >= std::max(1, rule.minimum);
            });
        if (!mandatoryThere || !enough)
            return Outcome::MulticardWaiting;
        passage.openedLocations.append(it.key());
    }
    return std::nullopt;
}

void DoorRuleStates::pass(const DoorRules* door, int doorId, qint64 time, const Passage& passage)
{
    if (door && door->openMs)
        _openUntil.insert(doorId, time + *door->openMs);
    for (const auto& [presence, entering] : passage.areas) {
        presence->inside = entering;
        presence->left = entering ? std::nullopt : std::optional(time);
    }
    for (const int location : passage.openedLocations)
        _presented.remove(location);
}

void DoorRuleStates::resetAntiPassback()
{
    _presence.clear();
}

void DoorRuleStates::received(const Config& held)
{
    index(held);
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
    _readers.clear();
    _doors.clear();
    _presence.clear();
    _openUntil.clear();
    _presented.clear();
}

void DoorRuleStates::index(const Config& held)
{
    _readers.clear();
    _doors.clear();
    for (auto door = held.doors.begin(); door != held.doors.end(); ++door) {
        _doors[door.key()].openMs = door->openMs;
        for (auto reader = door->readers.begin(); reader != door->readers.end(); ++reader) {
            int& doorOfReader = _readers[reader.key()].door;
            if (!doorOfReader) // the first door that has it
                doorOfReader = door.key();
        }
    }
    for (const Config::InterlockArea& area : held.interlockAreas) {
        if (!area.enabled)
            continue;
        for (const int door : area.doors) {
            for (const int other : area.doors) {
                if (other != door)
                    _doors[door].interlocked.push_back(other);
            }
        }
    }
    for (auto area = held.antiPassbackAreas.begin(); area != held.antiPassbackAreas.end(); ++area) {
        if (!area->enabled)
            continue;
        for (auto reader = area->readers.begin(); reader != area->readers.end(); ++reader) {
            const bool entering = *reader != int(db::ACUAntiPassbackAreaReadersRelationDirection::Out);
            _readers[reader.key()].areas.push_back({area.key(), entering, *area});
        }
    }
    for (ReaderRules& reader : _readers) {
        if (reader.door)
            reader.doorRules = _doors.value(reader.door);
    }
}

} // namespace sarvik::backend
