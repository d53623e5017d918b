#pragma once

#include "sarvik/backend/AccessDecider.h"
#include "sarvik/backend/ControllerConfiguration.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <functional>

namespace sarvik::backend {

// What a controller remembers to enforce its door rules alone: who is
// inside each anti-passback area and since when outside, until when each
// door stands open after a grant, and the cards presented at each
// multicard location. It judges a card its own checks granted, by the
// rules it received.
class DoorRuleStates
{
public:
    // Cards of one multicard opening come within this time.
    static constexpr qint64 MulticardWindowMs = 10000;

    // Whether the door is open without a grant (held or kept open).
    using OpenDoor = std::function<bool(int doorId)>;

    // Turns a granted decision into a refusal or a warned grant as the
    // rules ask; a card that passes leaves its marks.
    void judge(const ControllerConfiguration& held, AccessDecider::Decision& decision, int reader,
               const QDateTime& time, const OpenDoor& heldOpen);
    // Who is where is forgotten.
    void resetAntiPassback();
    // A new configuration: the states of areas and locations it no longer
    // has go.
    void received(const ControllerConfiguration& held);
    void clear();

private:
    struct Presence
    {
        bool inside = false;
        QDateTime left; // null: not left since known
        QDateTime suspendedUntil; // hold-up
    };
    struct Presented
    {
        int user = 0;
        QDateTime time;
    };
    // The marks the card leaves when it passes.
    struct Passage
    {
        QList<QPair<int, bool>> areas; // area, entering
        QList<int> openedLocations;
    };

    bool interlocked(const ControllerConfiguration& held, int door, const QDateTime& time,
                     const OpenDoor& heldOpen) const;
    std::optional<AccessDecider::Outcome> antiPassback(const ControllerConfiguration& held, int reader, int user,
                                                       const QDateTime& time, bool& alert, Passage& passage);
    std::optional<AccessDecider::Outcome> multicard(const ControllerConfiguration& held, int reader, int user,
                                                    const QDateTime& time, Passage& passage);
    void pass(const ControllerConfiguration& held, int door, int user, const QDateTime& time, const Passage& passage);

    QHash<int, QHash<int, Presence>> _presence; // area -> user ->
    QHash<int, QDateTime> _openUntil; // door ->
    QHash<int, QList<Presented>> _presented; // multicard location ->
};

} // namespace sarvik::backend
