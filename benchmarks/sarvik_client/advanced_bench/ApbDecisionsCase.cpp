/*
 * Decides one fixed script of card presentations with the device simulator and with a hand-written
 * decider, and returns the quotient of their median times. Both sides get the same configurations
 * and the same time for each step, the simulator through a clock that the loop moves and the
 * baseline as an argument. A decision depends on earlier ones through open doors and the users'
 * presence, so the script must run in order and each round starts with new state on both sides.
 * The answers must agree in every round; round 0 only warms up and counts the refusals.
 */
#include "ApbDecisionsCase.h"

#include "BenchTiming.h"

#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/devices/SimClock.h"

#include <QHash>
#include <QVector>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace advanced_bench {

using backend_config = sarvik::backend::ControllerConfiguration;
using Outcome = sarvik::backend::AccessDecider::Outcome;

namespace {

constexpr int controllers = 50;
constexpr int users = 10000;
constexpr int presentations = 100000;
constexpr int doorsPerController = 4; // two readers each: in, out
// The script covers 100,000 steps of 0.4 s, about 11 hours and 7 minutes. Starting at 8:00 it ends
// the same day, shortly after 19:06.
constexpr qint64 stepMs = 400;
constexpr int returnSeconds = 30;
// A door stays open for seven further steps: 2.8 s after a grant it still blocks its interlock
// partner, after 3.2 s no longer.
constexpr int openMs = 3000;
constexpr int rounds = 8;

// The time the case sets, without any scheduled work.
class SteppedClock : public sarvik::backend::SimClock
{
public:
    QDateTime now() const override { return time; }
    // Drops the callback, so nothing runs between two presentations and only the time moves.
    void schedule(qint64, std::function<void()>) override {}
    QDateTime time = QDateTime(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
};

QString serialOf(int controller)
{
    return QStringLiteral("S-%1").arg(controller);
}

// Doors and readers are numbered over all controllers.
int doorOf(int controller, int door)
{
    // Starts at 1 and leaves no gaps: door 3 of controller 2 is 2 * 4 + 3 + 1 = 12.
    return controller * doorsPerController + door + 1;
}

int readerOf(int controller, int door, bool out)
{
    // Door 12 has reader 24 for in and 25 for out, so no two doors share a reader number.
    return doorOf(controller, door) * 2 + (out ? 1 : 0);
}

backend_config configurationOf(int controller)
{
    backend_config held;
    // Profile 1 admits on all seven weekdays (127 sets bits 1 to 64) and in every minute, as the
    // last minute counts too. Both sides do the work of the time check, but it refuses nobody.
    held.timeProfiles.insert(1, {{{127, QTime(0, 0), QTime(23, 59)}, 0, 0}});
    QList<backend_config::Right> rights;
    for (int d = 0; d < doorsPerController; ++d) {
        backend_config::Door& door = held.doors[doorOf(controller, d)];
        door.readers = {{readerOf(controller, d, false), 1}, {readerOf(controller, d, true), -1}};
        door.openMs = openMs;
        rights << backend_config::Right{readerOf(controller, d, false), 1}
               << backend_config::Right{readerOf(controller, d, true), 1};
    }
    // Gives controller 3 the users 3, 53, 103 and so on, 200 in all. It has to match user %
    // controllers in script(), or cards would turn up where they are unknown.
    for (int user = controller; user < users; user += controllers) {
        held.users.insert(user, {});
        // The card number is 100,000 plus the user; both run lambdas work it out the same way.
        held.cards.insert(quint64(100000 + user), {user, std::nullopt, {}, {}});
        held.rights.insert(user, rights);
    }
    // Doors 0 and 1 form the interlock and the loop below puts the others into the anti-passback
    // area. Baseline::decide() relies on this split when it tests for a door below 2.
    held.interlockAreas.insert(controller, {true, {doorOf(controller, 0), doorOf(controller, 1)}});
    held.antiPassback = backend_config::AntiPassback{1, 0, false};
    backend_config::AntiPassbackArea area;
    for (int d = 2; d < doorsPerController; ++d) {
        area.readers.insert(readerOf(controller, d, false), 1);
        area.readers.insert(readerOf(controller, d, true), -1);
    }
    area.preventReturn = true;
    area.returnSeconds = returnSeconds;
    area.returnMode = 1;
    held.antiPassbackAreas.insert(controller, area);
    return held;
}

struct Presentation
{
    int controller;
    int door;
    bool out;
    int user;
};

// The fixed seed gives the same script in every run, so the number of refusals can be compared
// between runs.
std::vector<Presentation> script()
{
    QRandomGenerator random(35);
    std::vector<Presentation> out;
    out.reserve(presentations);
    for (int i = 0; i < presentations; ++i) {
        const int user = int(random.bounded(users));
        // The elements of a braced list are evaluated from left to right, so the door is drawn
        // before the direction. Another order of draws would make another script.
        out.push_back({user % controllers, int(random.bounded(doorsPerController)), random.bounded(2) == 1, user});
    }
    return out;
}

// The same rules by hand: the card's user and his right at the reader in
// its time profile, the reader's door, interlock on doors 0 and 1,
// anti-passback with its return check on doors 2 and 3. Plain QHashes over
// all controllers: users, doors and readers are each at one controller.
class Baseline
{
public:
    explicit Baseline(const std::vector<backend_config>& configs)
    {
        for (const backend_config& held : configs) {
            for (auto card = held.cards.begin(); card != held.cards.end(); ++card)
                userOfCard.insert(card.key(), card->userId);
            // Kept apart for each controller because they all use profile id 1: in one shared hash
            // the intervals would pile up under that key.
            QHash<int, QVector<Interval>> intervals; // of this controller's time profiles
            for (auto profile = held.timeProfiles.begin(); profile != held.timeProfiles.end(); ++profile) {
                for (const backend_config::AccessInterval& access : *profile)
                    intervals[profile.key()] << Interval{access.interval.weekdays, minuteOf(access.interval.start),
                                                         minuteOf(access.interval.end)};
            }
            for (auto user = held.rights.begin(); user != held.rights.end(); ++user) {
                for (const backend_config::Right& right : *user)
                    rightsOf[user.key()].insert(right.reader, intervals.value(right.timeProfile));
            }
            for (auto door = held.doors.begin(); door != held.doors.end(); ++door) {
                for (auto reader = door->readers.begin(); reader != door->readers.end(); ++reader)
                    doorOfReader.insert(reader.key(), door.key());
            }
        }
    }

    // Every refusal returns before the state is written, so only a grant changes presence and
    // openUntil. Calls must come in order of time, since only the last state is kept.
    bool decide(const Presentation& p, quint64 card, const QDateTime& time)
    {
        const auto user = userOfCard.constFind(card);
        const int reader = readerOf(p.controller, p.door, p.out);
        if (user == userOfCard.constEnd())
            return false;
        const auto rights = rightsOf.constFind(*user);
        if (rights == rightsOf.constEnd())
            return false;
        const auto right = rights->constFind(reader);
        if (right == rights->constEnd() || !inTime(*right, time))
            return false;
        const int door = doorOfReader.value(reader);
        if (p.door < 2) {
            // The partner in the interlock: door 0 asks about door 1 and the other way round. A
            // partner that has not opened yet gives an invalid QDateTime, which is not later than
            // the step's time.
            const int other = doorOf(p.controller, 1 - p.door);
            if (openUntil.value(other) > time)
                return false;
        } else {
            const auto found = presence.constFind(*user);
            if (found != presence.constEnd()) {
                const bool entering = !p.out;
                // Refuses going in when already inside and going out when already outside. A user
                // without an entry passes in either direction, since his place is not known yet.
                if ((found->inside || found->left.isValid()) && found->inside == entering)
                    return false;
                // Someone who left at 08:00:10 is refused on the way in before 08:00:40 and
                // admitted at exactly that time.
                if (entering && found->left.isValid() && time < found->left.addSecs(returnSeconds))
                    return false;
            }
            // Going in clears the time of leaving and going out sets it, so a stored entry is
            // either inside or has a valid time.
            presence.insert(*user, {!p.out, p.out ? time : QDateTime()});
        }
        openUntil.insert(door, time.addMSecs(openMs));
        return true;
    }

private:
    struct Interval
    {
        int weekdays = 0; // Monday bit 1
        int from = 0, to = 0; // minutes of the day, the last one included
    };
    struct Presence
    {
        bool inside = false;
        QDateTime left;
    };

    static int minuteOf(const QTime& time) { return time.msecsSinceStartOfDay() / 60000; }
    // The script's times are UTC, and its intervals end the day they begin.
    static bool inTime(const QVector<Interval>& intervals, const QDateTime& time)
    {
        constexpr qint64 dayMs = 24 * 60 * 60 * 1000;
        const qint64 ms = time.toMSecsSinceEpoch();
        const int minute = int(ms % dayMs / 60000);
        // Adding 3 makes Monday day 0. 1 January 2024 is day 19,723 since 1970; 19,726 % 7 is 0,
        // which gives bit 1, Monday.
        const int day = 1 << int((ms / dayMs + 3) % 7); // 1 January 1970 was a Thursday
        for (const Interval& interval : intervals) {
            if ((interval.weekdays & day) && minute >= interval.from && minute <= interval.to)
                return true;
        }
        return false;
    }

    QHash<quint64, int> userOfCard;
    QHash<int, QHash<int, QVector<Interval>>> rightsOf; // user -> reader -> its time profile's intervals
    QHash<int, int> doorOfReader;
    QHash<int, Presence> presence; // users are each at one controller's one area
    QHash<int, QDateTime> openUntil;
};

} // namespace

std::optional<double> runApbDecisionsCase()
{
    const std::vector<Presentation> steps = script();
    std::vector<backend_config> configs;
    for (int c = 0; c < controllers; ++c)
        configs.push_back(configurationOf(c));
    // Chars and not bools, because the fill values 2 and 3 below must differ from both answers.
    std::vector<char> ours(presentations), theirs(presentations);
    std::vector<double> ourTimes, theirTimes;
    for (int round = 0; round <= rounds; ++round) {
        // The clock starts again at 8:00 with a new simulator and a new baseline. Doors or
        // presence left over from the round before would change the decisions.
        auto clock = std::make_shared<SteppedClock>();
        sarvik::backend::DeviceSimulator simulator(clock);
        for (int c = 0; c < controllers; ++c)
            simulator.restoreConfiguration(serialOf(c), configs[size_t(c)]);
        // Built ahead so that formatting the serials is not part of the simulator's time.
        QStringList serials;
        for (int c = 0; c < controllers; ++c)
            serials << serialOf(c);
        const QDateTime start = clock->time;
        Baseline baseline(configs);
        const auto runTheirs = [&] {
            for (size_t i = 0; i < steps.size(); ++i)
                theirs[i] =
                    baseline.decide(steps[i], quint64(100000 + steps[i].user), start.addMSecs(qint64(i) * stepMs));
        };
        const auto runOurs = [&] {
            for (size_t i = 0; i < steps.size(); ++i) {
                const Presentation& p = steps[i];
                // The clock has to move before the card is presented, to the same time the
                // baseline gets for step i.
                clock->time = start.addMSecs(qint64(i) * stepMs);
                const auto decision = simulator.presentCard(
                    serials.at(p.controller), readerOf(p.controller, p.door, p.out), quint64(100000 + p.user));
                // No decision at all counts as a refusal.
                ours[i] = decision && decision->granted();
            }
        };
        // Neither side finds the other's or an earlier round's answers.
        std::fill(ours.begin(), ours.end(), char(2));
        // With different fill values, a step that both sides skipped still shows up as a
        // difference.
        std::fill(theirs.begin(), theirs.end(), char(3));
        // Each side goes first in every other round: the one that runs right
        // after the set-up still finds its data in the caches.
        double ourMs = 0, theirMs = 0;
        if (round % 2 == 0) {
            theirMs = bench::elapsedMs(runTheirs);
            ourMs = bench::elapsedMs(runOurs);
        } else {
            ourMs = bench::elapsedMs(runOurs);
            theirMs = bench::elapsedMs(runTheirs);
        }
        // Every round, the timed ones too: a side that skipped work would decide differently.
        if (ours != theirs) {
            std::fprintf(stderr, "advanced_bench: the simulator and the baseline decided differently in round %d\n",
                         round);
            return std::nullopt;
        }
        if (round == 0) {
            int refused = 0;
            for (const char granted : ours)
                refused += granted ? 0 : 1;
            std::printf("card decisions: %d presentations, %d refused\n", presentations, refused);
            continue;
        }
        ourTimes.push_back(ourMs);
        theirTimes.push_back(theirMs);
    }
    const double mine = bench::median(ourTimes), base = bench::median(theirTimes);
    std::printf("card decisions with door rules ours %.1f ms, baseline %.1f ms\n", mine, base);
    // The quotient of the two medians, not a median of the rounds' quotients.
    return mine / base;
}

} // namespace advanced_bench
