/*
 * Resolves the current or the previous balance period of a worktime profile for a given day. The
 * selection is held twice, as interval_ in the base and as a number in value, and the text and
 * period lookups read only value. The lookup first finds the period that holds the day and, for
 * the previous one, searches again backwards from that period's start.
 */
#include "sarvik/common/dto/RelativeBalancePeriodInterval.h"

#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QCoreApplication>

namespace sarvik::common {

namespace {

bool holds(const db::BalancePeriod& period, const QDate& day)
{
    // An invalid closing date marks an open period, so only its start is checked; both ends count
    // as inside.
    const QDate closing = period.getClosingDate();
    return period.getStartDate() <= day && (!closing.isValid() || day <= closing);
}

} // namespace

RelativeBalancePeriodInterval::RelativeBalancePeriodInterval(RelativeBalancePeriodIntervals interval)
    : value(int(interval))
{
    interval_ = interval;
}

RelativeBalancePeriodInterval::RelativeBalancePeriodInterval(int value) : value(value)
{
    // An unknown number such as 7 leaves value at 7 while interval_ becomes CurrentPeriod, so the
    // empty text from toString() can still tell it apart.
    interval_ = value == int(RelativeBalancePeriodIntervals::PreviousPeriod)
        ? RelativeBalancePeriodIntervals::PreviousPeriod
        : RelativeBalancePeriodIntervals::CurrentPeriod;
}

QString RelativeBalancePeriodInterval::toString() const
{
    switch (value) {
    case int(RelativeBalancePeriodIntervals::CurrentPeriod):
        return QStringLiteral(QT_TRANSLATE_NOOP("RelativeBalancePeriodInterval", "Current period"));
    case int(RelativeBalancePeriodIntervals::PreviousPeriod):
        return QStringLiteral(QT_TRANSLATE_NOOP("RelativeBalancePeriodInterval", "Previous period"));
    default:
        return QString();
    }
}

QString RelativeBalancePeriodInterval::toStringTranslated() const
{
    return QCoreApplication::translate("RelativeBalancePeriodInterval", toString().toUtf8().constData());
}

std::shared_ptr<db::BalancePeriod>
RelativeBalancePeriodInterval::getRelativeBalancePeriod(const std::shared_ptr<db::WorktimeProfile>& profile,
                                                        const QDate& day) const
{
    if (!profile || toString().isEmpty())
        return nullptr;
    const auto periods = profile->getBalancePeriods();
    std::shared_ptr<db::BalancePeriod> current;
    // Where periods overlap, the one with the latest start wins.
    for (const auto& period : periods)
        if (holds(*period, day) && (!current || period->getStartDate() > current->getStartDate()))
            current = period;
    if (value == int(RelativeBalancePeriodIntervals::CurrentPeriod) || !current)
        return value == int(RelativeBalancePeriodIntervals::CurrentPeriod) ? current : nullptr;
    std::shared_ptr<db::BalancePeriod> previous;
    for (const auto& period : periods) {
        const QDate closing = period->getClosingDate();
        // Closing must be strictly earlier: with a current start of 1 July, a period closed on 30
        // June qualifies and beats one closed on 31 March. Open periods can't qualify.
        if (closing.isValid() && closing < current->getStartDate()
            && (!previous || closing > previous->getClosingDate()))
            previous = period;
    }
    return previous;
}

QList<RelativeBalancePeriodIntervals>
RelativeBalancePeriodInterval::getRelativeFilters(const std::shared_ptr<db::WorktimeProfile>& profile)
{
    if (!profile)
        return {};
    return {RelativeBalancePeriodIntervals::CurrentPeriod, RelativeBalancePeriodIntervals::PreviousPeriod};
}

} // namespace sarvik::common
