#include "sarvik/backend/devices/HeldCards.h"

#include "sarvik/db/AccessTimelineCondition.h"
#include "sarvik/db/AccessTimelineFallbackOperation.h"

namespace sarvik::backend {

namespace {

int minuteOf(const QTime& time)
{
    return time.msecsSinceStartOfDay() / 60000;
}

// Until work schedules exist, the work conditions take their fallback; an
// interval without both ends covers no time.
bool grants(const ControllerConfiguration::AccessInterval& access)
{
    return access.interval.start.isValid() && access.interval.end.isValid()
        && (access.condition == int(db::AccessTimelineCondition::AlwaysGranted)
            || access.fallback == int(db::AccessTimelineFallbackOperation::Allow));
}

} // namespace

bool HeldCards::dated(const QDateTime& from, const QDateTime& to)
{
    return from.isValid() || to.isValid();
}

std::optional<HeldCards::Holder> HeldCards::join(const ControllerConfiguration& held, quint64 number,
                                                 const ControllerConfiguration::Card& card)
{
    const auto user = held.users.constFind(card.userId);
    if (user == held.users.constEnd())
        return std::nullopt;
    return Holder{number,
                  card.userId,
                  !card.state || *card.state == db::CardStatusState::Active,
                  user->active,
                  dated(card.validFrom, card.validTo),
                  dated(user->validFrom, user->validTo),
                  rightsOf(held, card.userId)};
}

HeldCards::Rights HeldCards::rightsOf(const ControllerConfiguration& held, int userId)
{
    Rights rights;
    for (const ControllerConfiguration::Right& right : held.rights.value(userId)) {
        const std::size_t before = rights.size();
        for (const ControllerConfiguration::AccessInterval& access : held.timeProfiles.value(right.timeProfile)) {
            if (grants(access))
                rights.push_back({right.reader, access.interval.weekdays, minuteOf(access.interval.start),
                                  minuteOf(access.interval.end)});
        }
        if (rights.size() == before)
            rights.push_back({right.reader, 0, 0, 0});
    }
    rights.shrink_to_fit();
    return rights;
}

std::optional<HeldCards::Holder> HeldCards::holderOf(const ControllerConfiguration& held, quint64 cardNumber)
{
    const auto card = held.cards.constFind(cardNumber);
    return card == held.cards.constEnd() ? std::nullopt : join(held, cardNumber, *card);
}

void HeldCards::received(const ControllerConfiguration& held)
{
    _holders.clear();
    _holders.reserve(held.cards.size());
    for (auto card = held.cards.begin(); card != held.cards.end(); ++card) {
        if (auto holder = join(held, card.key(), *card))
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
