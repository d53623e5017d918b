/*
 * Enforces interlock, anti-passback and multicard rules on a card that was already granted, using
 * state kept between cards. A decision runs through the three checks in that order, and the first
 * refusal ends it. The checks only collect in a Passage what the card would change. That is
 * written to the state once nothing has refused the card, so a refused card neither moves its user
 * between areas nor uses up a multicard opening. A new configuration prunes this state rather than
 * resetting it.
 */
#include "sarvik/backend/DoorRuleStates.h"

#include "sarvik/db/ACUAntiPassbackAreaReadersRelationDirection.h"
#include "sarvik/db/AntiPassbackAreaAbstractPreventionMode.h"
#include "sarvik/db/AntiPassbackConfigMode.h"

#include <algorithm>

namespace sarvik::backend {

using Config = ControllerConfiguration;
using Outcome = AccessDecider::Outcome;

void DoorRuleStates::judge(const Config& held, AccessDecider::Decision& decision, int reader, const QDateTime& time,
                           const OpenDoor& heldOpen)
{
    // A door open anyway lets anyone through: nothing to enforce.
    if (decision.outcome != Outcome::Granted || !decision.userId)
        return;
    const int user = *decision.userId;
    if (interlocked(held, decision.doorId, time, heldOpen)) {
        decision.outcome = Outcome::InterlockDoorOpen;
        return;
    }
    // Filled by the two checks below and applied by pass() only, so a return before that call
    // drops it.
    Passage passage;
    bool alert = false;
    const auto apb = antiPassback(held, reader, user, time, alert, passage);
    decision.alert = alert;
    if (apb && !AccessDecider::grants(*apb)) {
        decision.outcome = *apb;
        return;
    }
    // A warned grant in apb is held back here: the card may still have to wait for others, and
    // then the waiting outcome counts, not the warning.
    if (const auto waiting = multicard(held, reader, user, time, passage)) {
        decision.outcome = *waiting;
        return;
    }
    if (apb)
        decision.outcome = *apb;
    pass(held, decision.doorId, user, time, passage);
}

bool DoorRuleStates::interlocked(const Config& held, int door, const QDateTime& time, const OpenDoor& heldOpen) const
{
    // The door being opened is skipped, so it may be opened again while it is still open. A door
    // with no entry in _openUntil yields a null time, which is not later than a valid one, so
    // heldOpen decides for it.
    for (const Config::InterlockArea& area : held.interlockAreas) {
        if (!area.enabled || !area.doors.contains(door))
            continue;
        for (const int other : area.doors) {
            if (other != door && (_openUntil.value(other) > time || heldOpen(other)))
                return true;
        }
    }
    return false;
}

std::optional<Outcome> DoorRuleStates::antiPassback(const Config& held, int reader, int user, const QDateTime& time,
                                                    bool& alert, Passage& passage)
{
    if (!held.antiPassback || held.antiPassback->mode == 0)
        return std::nullopt;
    const auto mode = db::AntiPassbackConfigMode(held.antiPassback->mode);
    for (auto it = held.antiPassbackAreas.begin(); it != held.antiPassbackAreas.end(); ++it) {
        const Config::AntiPassbackArea& area = *it;
        if (!area.enabled || !area.readers.contains(reader) || area.exceptions.contains(user))
            continue;
        // Each direction other than Out counts as entering.
        const bool entering = area.readers.value(reader) != int(db::ACUAntiPassbackAreaReadersRelationDirection::Out);
        // Noted before the checks, so that a warned grant returned further down still has this
        // area marked by pass().
        passage.areas << qMakePair(it.key(), entering);
        Presence& presence = _presence[it.key()][user];
        if (presence.suspendedUntil.isValid() && time < presence.suspendedUntil)
            return Outcome::AntiPassbackViolation;
        // A user without marks passes in either direction, as nothing tells where they are. After
        // an entry inside is true; after an exit left is valid. A second exit then finds inside
        // false and entering false, which is a violation.
        const bool known = presence.inside || presence.left.isValid();
        if (known && presence.inside == entering) {
            alert = held.antiPassback->alertOnViolation;
            if (mode == db::AntiPassbackConfigMode::WarningOnly)
                return Outcome::GrantedAntiPassbackWarning;
            // With holdUpSeconds 60, a violation at 10:00:00 refuses this user in this area until
            // 10:01:00. Cards within that time return above and do not extend it.
            if (mode == db::AntiPassbackConfigMode::HoldUp)
                presence.suspendedUntil = time.addSecs(held.antiPassback->holdUpSeconds);
            return Outcome::AntiPassbackViolation;
        }
        // With returnSeconds 300 and an exit at 10:00:00, an entry at 10:04:59 is too soon and one
        // at 10:05:00 is not.
        const bool tooSoon = entering && area.preventReturn && presence.left.isValid()
            && time < presence.left.addSecs(area.returnSeconds);
        if (tooSoon) {
            alert = area.alertOnReturn;
            return area.returnMode == int(db::AntiPassbackAreaAbstractPreventionMode::WarningOnly)
                ? Outcome::GrantedReturnWarning
                : Outcome::ReturnTooSoon;
        }
    }
    return std::nullopt;
}

std::optional<Outcome> DoorRuleStates::multicard(const Config& held, int reader, int user, const QDateTime& time,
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
        // The user's earlier card is dropped with the expired ones, so presenting twice renews the
        // time but never counts as two people. A card from 0 ms still counts at 9999 ms and is
        // gone at 10000 ms.
        QList<Presented>& presented = _presented[it.key()];
        presented.erase(std::remove_if(presented.begin(), presented.end(),
                                       [&](const Presented& p) {
                                           return p.user == user || p.time.msecsTo(time) >= MulticardWindowMs;
                                       }),
                        presented.end());
        presented << Presented{user, time};
        QSet<int> users;
        for (const Presented& p : presented)
            users.insert(p.user);
        // One mandatory user among those present is enough, not all of them.
        const bool mandatoryThere = location.mandatory.isEmpty() || location.mandatory.intersects(users);
        const bool enough =
            std::any_of(location.rules.begin(), location.rules.end(), [&](const Config::MulticardRule& rule) {
                // The set is copied because intersect() changes it in place. Each rule counts its
                // own members: with a minimum of 2 and users 1 and 4 present, a rule for 1, 2 and
                // 3 finds one and waits. A minimum of 0 still needs one member.
                return QSet<int>(users).intersect(rule.members).size() >= std::max(1, rule.minimum);
            });
        if (!mandatoryThere || !enough)
            return Outcome::MulticardWaiting;
        passage.openedLocations << it.key();
    }
    return std::nullopt;
}

void DoorRuleStates::pass(const Config& held, int door, int user, const QDateTime& time, const Passage& passage)
{
    // With openMs 5000, a grant at 10:00:00 blocks the other doors of an interlock area until
    // 10:00:05.
    _openUntil.insert(door, time.addMSecs(held.doors.value(door).openMs));
    for (const auto& [area, entering] : passage.areas) {
        Presence& presence = _presence[area][user];
        presence.inside = entering;
        // Entering clears the exit time, so the return delay is measured from the latest exit
        // only.
        presence.left = entering ? QDateTime() : time;
    }
    // The opening uses up its cards; the next one needs the whole group again.
    for (const int location : passage.openedLocations)
        _presented.remove(location);
}

void DoorRuleStates::resetAntiPassback()
{
    // Running hold-ups go too, and each user's next card is judged as that of an unknown one.
    _presence.clear();
}

void DoorRuleStates::received(const Config& held)
{
    // Matched by id alone: an area that is merely disabled keeps its users' places. erase()
    // returns the next entry, so the iterator advances only when nothing is removed.
    for (auto it = _presence.begin(); it != _presence.end();) {
        if (held.antiPassbackAreas.contains(it.key()))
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
    _presence.clear();
    _openUntil.clear();
    _presented.clear();
}

} // namespace sarvik::backend
