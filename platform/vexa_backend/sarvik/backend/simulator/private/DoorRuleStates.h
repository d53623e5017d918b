#pragma once

#include "sarvik/backend/devices/AccessDecider.h"
#include "sarvik/backend/devices/ControllerConfiguration.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QVarLengthArray>

#include <limits>
#include <optional>
#include <vector>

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

    // Whether the door is open without a grant (held or kept open): the
    // caller's function, referred to for the call; every card read makes
    // one, and a std::function would be made and dropped each time. Not
    // explicit: the caller passes its lambda as it is.
    class OpenDoor
    {
    public:
        template <typename Function>
        OpenDoor(const Function& open)
            : _function(&open),
              _call([](const void* function, int doorId) { return (*static_cast<const Function*>(function))(doorId); })
        {
        }
        bool operator()(int doorId) const { return _call(_function, doorId); }

    private:
        const void* _function;
        bool (*_call)(const void* function, int doorId);
    };

    // What the received configuration asks at a reader and a door, looked
    // up once per card instead of walking every area; a controller has few
    // of either, in vectors.
    struct AreaAtReader
    {
        int area = 0;
        bool entering = true;
        ControllerConfiguration::AntiPassbackArea rules; // an enabled one's
    };
    // A door the configurations received named, and until when it stands
    // open after a grant; a door a later configuration drops keeps its time.
    struct Door
    {
        int id = 0;
        std::optional<int> openMs; // a door it holds
        std::vector<int> interlocked; // the other doors of its enabled interlock areas, by index
        qint64 openUntil = std::numeric_limits<qint64>::min(); // ms since the epoch
    };
    struct ReaderRules
    {
        // The first door that has the reader, as ControllerConfiguration::doorOf gives it.
        int door = 0;
        int doorIndex = -1; // its door's in the doors, -1 for none
        std::vector<AreaAtReader> areas; // in the areas' order
    };

    // The rules at the reader in the configuration received last; null for
    // a reader it does not hold.
    const ReaderRules* at(int reader) const;
    // Turns a granted decision at the reader (whose rules at() gave) into a
    // refusal or a warned grant as the rules it received ask; a card that
    // passes leaves its marks.
    void judge(const ControllerConfiguration& held, AccessDecider::Decision& decision, int reader,
               const ReaderRules* rules, const AccessDecider::Moment& moment, const OpenDoor& heldOpen);
    // Who is where is forgotten.
    void resetAntiPassback();
    // A new configuration: its rules are judged from now on, the states of
    // areas and locations it no longer has go.
    void received(const ControllerConfiguration& held);
    // The configuration is gone: its rules and every state.
    void clear();

private:
    // Times are milliseconds since the epoch: a card is judged at every read.
    struct Presence
    {
        bool inside = false;
        std::optional<qint64> left; // none: not left since known
        std::optional<qint64> suspendedUntil; // hold-up
    };
    struct Presented
    {
        int user = 0;
        qint64 time = 0;
    };
    // The marks the card leaves when it passes.
    struct Passage
    {
        // On the stack: a card is judged at every read.
        // The user's presence in each area (its node stays put until
        // the card passed), entering.
        QVarLengthArray<QPair<Presence*, bool>, 4> areas;
        QVarLengthArray<int, 4> openedLocations;
    };

    void index(const ControllerConfiguration& held);
    // The door a decision names, from the reader's entry when it is the
    // reader's door; null for a door no configuration named.
    Door* doorOf(int doorId, const ReaderRules* reader);
    // The door's index, a new door's at the end.
    int indexOf(int doorId);
    // A user's presence in an area, keyed by both.
    static quint64 presenceKey(int area, int user);
    static int areaOf(quint64 presenceKey);
    bool interlocked(const Door* door, qint64 time, const OpenDoor& heldOpen) const;
    // Whether an area or a location decides the card, with its outcome. Not
    // optionals: GCC assembles one returned here in memory and reads it back
    // at once, a stall at every card.
    bool antiPassback(const ControllerConfiguration& held, const ReaderRules* reader, int user, qint64 time,
                      bool& alert, Passage& passage, AccessDecider::Outcome& outcome);
    bool multicard(const ControllerConfiguration& held, int reader, int user, qint64 time, Passage& passage,
                   AccessDecider::Outcome& outcome);
    void pass(Door* door, qint64 time, const Passage& passage);

    // The readers of the configuration received last, their ids apart for
    // the scan.
    std::vector<int> _readerIds;
    std::vector<ReaderRules> _readers;
    std::vector<Door> _doors;
    QHash<quint64, Presence> _presence; // presenceKey(area, user) ->
    QHash<int, QList<Presented>> _presented; // multicard location ->
};

} // namespace sarvik::backend
