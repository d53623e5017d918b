#pragma once

#include "sarvik/backend/devices/ControllerConfiguration.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>
#include <vector>

namespace sarvik::backend {

// What a controller holds of each of its cards, joined when it receives its
// configuration: what a card read asks of the card, its user and the user's
// rights in one small entry. A card read then waits on memory for one entry
// (and its rights) where the configuration's three tables make it wait for
// the card, then for the user and the rights; the few dated validities stay
// in the configuration.
class HeldCards
{
public:
    // A right at a reader in one interval of its time profile that grants,
    // in minutes of the day, the end's included: a card read compares
    // numbers, not the profile's times. A right whose profile grants at no
    // time is one entry of no weekdays: the reader is still the user's.
    struct Right
    {
        int reader = 0;
        int weekdays = 0; // Monday bit 1
        int start = 0;
        int end = 0;
    };
    using Rights = std::vector<Right>;
    struct Holder
    {
        quint64 number = 0;
        int userId = 0;
        bool usable = true; // the card's state lets it pass: none set, or active
        bool active = true; // the user's
        // dated() of the card's and of the user's validity: most have none,
        // and a card read compares no times for them.
        bool cardDated = false;
        bool userDated = false;
        Rights rights;
    };

    // Whether a validity from and to has either end: one with neither is
    // valid at any time.
    static bool dated(const QDateTime& from, const QDateTime& to);
    // The card's holder as the configuration has it; empty for a card it
    // does not hold or whose user it does not hold.
    static std::optional<Holder> holderOf(const ControllerConfiguration& held, quint64 cardNumber);
    // The user's rights as the configuration has them, in its order.
    static Rights rightsOf(const ControllerConfiguration& held, int userId);

    // The holders of a new configuration replace those of the last one.
    void received(const ControllerConfiguration& held);
    void clear();
    // Null where holderOf is empty.
    const Holder* find(quint64 cardNumber) const;

private:
    static std::optional<Holder> join(const ControllerConfiguration& held, quint64 number,
                                      const ControllerConfiguration::Card& card);

    QHash<quint64, Holder> _holders; // by card number
};

} // namespace sarvik::backend
