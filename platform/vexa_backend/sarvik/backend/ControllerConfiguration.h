#pragma once

#include "sarvik/db/AccessTimelineCondition.h"
#include "sarvik/db/AccessTimelineFallbackOperation.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/DoorTimelineOperation.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTime>

#include <optional>

namespace sarvik::backend {

// What a controller holds to decide cards at its readers by itself: the
// whole configuration the store asks of it, sent in one upload. The
// controller keeps the last one it received completely.
struct ControllerConfiguration
{
    // One interval of a weekly schedule: the days of a WeekdayType mask
    // (custom days are calendar days the controller does not hold), from
    // start to end, the end's minute included.
    struct Interval
    {
        int weekdays = 0;
        QTime start;
        QTime end;
        bool operator==(const Interval& o) const;
    };
    struct AccessInterval
    {
        Interval interval;
        int condition = int(db::AccessTimelineCondition::AlwaysGranted);
        int fallback = int(db::AccessTimelineFallbackOperation::Allow); // any other value denies
        bool operator==(const AccessInterval& o) const;
    };
    struct DoorInterval
    {
        Interval interval;
        db::DoorTimelineOperation operation = db::DoorTimelineOperation::Controlled;
        bool operator==(const DoorInterval& o) const;
    };
    struct User
    {
        QDateTime validFrom; // null: no start
        QDateTime validTo; // null: no end
        bool active = true;
        bool operator==(const User& o) const;
    };
    struct Card
    {
        int userId = 0;
        std::optional<db::CardStatusState> state; // none set: usable
        QDateTime validFrom; // null: the user's validity applies
        QDateTime validTo;
        bool operator==(const Card& o) const;
    };
    // A right to pass a reader in a time profile (0: none given, never in
    // time).
    struct Right
    {
        int reader = 0;
        int timeProfile = 0;
        bool operator==(const Right& o) const { return reader == o.reader && timeProfile == o.timeProfile; }
    };
    // A door profile the door follows in a period (null ends: open).
    struct DoorProfilePeriod
    {
        int profile = 0;
        QDateTime from;
        QDateTime to;
        bool operator==(const DoorProfilePeriod& o) const;
    };
    struct Door
    {
        // Reader id -> DoorReaderRelationDirection; 0 when none is set.
        QMap<int, int> readers;
        QList<DoorProfilePeriod> profiles;
        QSet<int> managers; // users whose card opens the manager modes
        bool operator==(const Door& o) const;
    };

    QMap<int, User> users; // by id
    QMap<quint64, Card> cards; // by number
    QMap<int, QList<Right>> rights; // by user
    QMap<int, QList<AccessInterval>> timeProfiles; // by id
    QMap<int, QList<DoorInterval>> doorProfiles; // by id
    QMap<int, Door> doors; // by id

    bool operator==(const ControllerConfiguration& other) const;
    bool operator!=(const ControllerConfiguration& other) const { return !(*this == other); }

    // The door a reader belongs to; 0 when none of the doors has it.
    int doorOf(int reader) const;

    // Kept by the server as the controller's memory across its restarts.
    QJsonObject toJson() const;
    // Throws std::invalid_argument for a text toJson did not write.
    static ControllerConfiguration fromJson(const QJsonObject& json);
};

} // namespace sarvik::backend
