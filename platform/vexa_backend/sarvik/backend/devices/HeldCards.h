#pragma once

#include "sarvik/backend/devices/ControllerConfiguration.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

namespace sarvik::backend {

// What a controller holds of each of its cards, joined when it receives its
// configuration: the card with its user and the user's rights in one entry.
// A card read then waits on memory for one entry where the configuration's
// three tables make it wait for the card, then for the user and the rights.
class HeldCards
{
public:
    struct Holder
    {
        ControllerConfiguration::Card card;
        ControllerConfiguration::User user;
        QList<ControllerConfiguration::Right> rights;
        // dated() of the card's and of the user's validity: most have none,
        // and a card read compares no times for them.
        bool cardDated = false;
        bool userDated = false;
    };

    // Whether a validity from and to has either end: one with neither is
    // valid at any time.
    static bool dated(const QDateTime& from, const QDateTime& to);
    // The card's holder as the configuration has it; empty for a card it
    // does not hold or whose user it does not hold.
    static std::optional<Holder> holderOf(const ControllerConfiguration& held, quint64 cardNumber);

    // The holders of a new configuration replace those of the last one.
    void received(const ControllerConfiguration& held);
    void clear();
    // Null where holderOf is empty.
    const Holder* find(quint64 cardNumber) const;

private:
    static std::optional<Holder> join(const ControllerConfiguration& held, const ControllerConfiguration::Card& card);

    QHash<quint64, Holder> _holders; // by card number
};

} // namespace sarvik::backend
