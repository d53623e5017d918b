#include "sarvik/backend/devices/HeldCards.h"

namespace sarvik::backend {

bool HeldCards::dated(const QDateTime& from, const QDateTime& to)
{
    return from.isValid() || to.isValid();
}

std::optional<HeldCards::Holder> HeldCards::join(const ControllerConfiguration& held,
                                                 const ControllerConfiguration::Card& card)
{
    const auto user = held.users.constFind(card.userId);
    if (user == held.users.constEnd())
        return std::nullopt;
    return Holder{card, *user, held.rights.value(card.userId), dated(card.validFrom, card.validTo),
                  dated(user->validFrom, user->validTo)};
}

std::optional<HeldCards::Holder> HeldCards::holderOf(const ControllerConfiguration& held, quint64 cardNumber)
{
    const auto card = held.cards.constFind(cardNumber);
    return card == held.cards.constEnd() ? std::nullopt : join(held, *card);
}

void HeldCards::received(const ControllerConfiguration& held)
{
    _holders.clear();
    _holders.reserve(held.cards.size());
    for (auto card = held.cards.begin(); card != held.cards.end(); ++card) {
        if (auto holder = join(held, *card))
            _holders.insert(card.key(), std::move(*holder));
    }
}

void HeldCards::clear()
{
    _holders.clear();
}

const HeldCards::Holder* HeldCards::find(quint64 cardNumber) const
{
    const auto found = _holders.constFind(cardNumber);
    return found == _holders.constEnd() ? nullptr : &*found;
}

} // namespace sarvik::backend
