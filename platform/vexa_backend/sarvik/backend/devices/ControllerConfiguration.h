#pragma once

#include "sarvik/db/AccessTimelineCondition.h"
#include "sarvik/db/AccessTimelineFallbackOperation.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/DoorTimelineOperation.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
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
        int number = 0; // the "User ID" typed before a PIN; 0: none
        QByteArray pin{}; // pinDigest of the PIN; empty: no PIN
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
        int openMs = 3000; // how long a grant keeps it open
        bool threatcodeAlert = true; // a threatcode opening it raises an alert
        bool operator==(const Door& o) const;
    };
    // How a reader takes its entries: ReaderKind bits and a ReaderMode, and
    // whether its keypad takes the threatcode and the supercode.
    struct Reader
    {
        int kind = 0;
        int mode = 0;
        bool threatcode = false;
        bool supercode = false;
        bool operator==(const Reader& o) const;
    };
    // Doors of which only one may be open at a time.
    struct InterlockArea
    {
        bool enabled = true;
        QSet<int> doors;
        bool operator==(const InterlockArea& o) const;
    };
    // The controller's anti-passback method; none set: no area is checked.
    struct AntiPassback
    {
        int mode = 0; // AntiPassbackConfigMode
        int holdUpSeconds = 0;
        bool alertOnViolation = false;
        bool operator==(const AntiPassback& o) const;
    };
    struct AntiPassbackArea
    {
        bool enabled = true;
        QMap<int, int> readers; // reader -> ACUAntiPassbackAreaReadersRelationDirection
        bool preventReturn = false;
        int returnSeconds = 0;
        int returnMode = 0; // AntiPassbackAreaAbstractPreventionMode
        bool alertOnReturn = false;
        QSet<int> exceptions; // users, those of the excepted groups included
        bool operator==(const AntiPassbackArea& o) const;
    };
    // Minimum members of the groups (as users) open together.
    struct MulticardRule
    {
        int minimum = 1;
        QSet<int> members;
        bool operator==(const MulticardRule& o) const;
    };
    // A multicard location: a reader, or the readers that lead into a zone.
    struct MulticardLocation
    {
        bool enabled = true;
        QSet<int> readers;
        QList<MulticardRule> rules;
        QSet<int> mandatory; // users
        QSet<int> exceptions; // users, those of the excepted groups included
        bool operator==(const MulticardLocation& o) const;
    };
    // A check-group rule: its members are picked with its own share.
    struct BagcheckRule
    {
        int permille = 0;
        QSet<int> members; // users
        bool operator==(const BagcheckRule& o) const;
    };
    // A bag-check location: a reader, or the readers that lead into a zone.
    // A granted passage there picks its user with the share of his first
    // rule, otherwise with the default one; exceptions are never picked.
    struct BagcheckLocation
    {
        bool enabled = true;
        QSet<int> readers;
        int mode = 0; // BagcheckConfigMode; 2 waits for the inspecting device
        int control = 0; // BagcheckConfigControl; 1 blocks the reader meanwhile
        int defaultPermille = 0;
        int releaseInput = 0; // AuxInputValue: the input that ends the check
        int failInput = 0; // the input that tells the check failed
        int alertRelays = 0; // BagcheckConfigAuxAlertMode flags: relays on while it lasts
        int timeoutMs = 0; // the alert relay's time; 0: until released
        QList<BagcheckRule> rules;
        QSet<int> exceptions; // users, those of the excepted groups included
        bool operator==(const BagcheckLocation& o) const;
    };

    // When the controller tests its battery: every frequencyWeeks weeks on
    // dayOfWeek (1 Monday to 7 Sunday) at time, the controller's local time.
    struct BatteryTests
    {
        int frequencyWeeks = 0;
        int dayOfWeek = 0;
        QTime time;
        // Frequency 0 or a day outside 1-7: no test runs.
        bool scheduled() const;
        bool operator==(const BatteryTests& o) const;
        bool operator!=(const BatteryTests& o) const { return !(*this == o); }
    };

    // Hashed: a controller looks a card up at every read.
    QHash<int, User> users; // by id
    QHash<quint64, Card> cards; // by number
    QHash<int, QList<Right>> rights; // by user
    QMap<int, QList<AccessInterval>> timeProfiles; // by id
    QMap<int, QList<DoorInterval>> doorProfiles; // by id
    QMap<int, Door> doors; // by id
    QMap<int, Reader> readers; // by id, those of its doors
    QByteArray pinSalt; // the users' PINs are held only as digests with it
    // The codes that open doors without a card, as codeDigest gives them;
    // empty: none set.
    QByteArray threatcode;
    QByteArray supercode;
    QMap<int, InterlockArea> interlockAreas; // by id
    std::optional<AntiPassback> antiPassback;
    QMap<int, AntiPassbackArea> antiPassbackAreas; // by id
    QMap<int, MulticardLocation> multicard; // by configuration id
    QMap<int, BagcheckLocation> bagchecks; // by configuration id
    BatteryTests batteryTests; // of its power supply

    bool operator==(const ControllerConfiguration& other) const;
    bool operator!=(const ControllerConfiguration& other) const { return !(*this == other); }

    // The door a reader belongs to; 0 when none of the doors has it.
    int doorOf(int reader) const;
    // What the controller holds of a user's PIN: keyed by the salt, bound
    // to the user; empty for an empty PIN.
    static QByteArray pinDigest(const QByteArray& salt, int userId, const QString& pin);
    // What the controller holds of a threatcode or supercode: bound to no
    // user; empty for an empty code.
    static QByteArray codeDigest(const QByteArray& salt, const QString& code);
    // The salt of a controller's PINs: its own, the same at every read, so
    // that what it holds compares with what the store asks of it.
    static QByteArray pinSaltOf(int acuId, const QString& serial);

    // Kept by the server as the controller's memory across its restarts.
    QJsonObject toJson() const;
    // Throws std::invalid_argument for a text toJson did not write.
    static ControllerConfiguration fromJson(const QJsonObject& json);
};

} // namespace sarvik::backend

// Held in place in their lists: they are read at every decision.
Q_DECLARE_TYPEINFO(sarvik::backend::ControllerConfiguration::Right, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(sarvik::backend::ControllerConfiguration::Interval, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(sarvik::backend::ControllerConfiguration::AccessInterval, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(sarvik::backend::ControllerConfiguration::DoorInterval, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(sarvik::backend::ControllerConfiguration::DoorProfilePeriod, Q_MOVABLE_TYPE);
