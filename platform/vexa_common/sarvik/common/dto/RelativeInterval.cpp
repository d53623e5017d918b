/*
 * Turns a relative period such as last month or the next 7 days into its first and last dates, and
 * lists the periods a selector may offer. Both date getters replace a null reference by today and
 * then take one half of the pair from daysOf(), so the two ends follow the same rule. Numbers
 * passed to the int constructor are bounded by the size of the name table, which has to stay in
 * step with RelativeIntervals.
 */
#include "sarvik/common/dto/RelativeInterval.h"

#include <QtGlobal>

#include <utility>

namespace sarvik::common {

namespace {

using I = RelativeIntervals;

// Indexed by the interval's number.
const char* const names[] = {
    "",
    QT_TRANSLATE_NOOP("Relative date filters", "Yesterday"),
    QT_TRANSLATE_NOOP("Relative date filters", "Today"),
    QT_TRANSLATE_NOOP("Relative date filters", "This month"),
    QT_TRANSLATE_NOOP("Relative date filters", "Last month"),
    QT_TRANSLATE_NOOP("Relative date filters", "Last 30 days"),
    QT_TRANSLATE_NOOP("Relative date filters", "Next 30 days"),
    QT_TRANSLATE_NOOP("Relative date filters", "Next month"),
    QT_TRANSLATE_NOOP("Relative date filters", "This year"),
    QT_TRANSLATE_NOOP("Relative date filters", "Last year"),
    QT_TRANSLATE_NOOP("Relative date filters", "Next year"),
    QT_TRANSLATE_NOOP("Relative date filters", "Last 7 days"),
    QT_TRANSLATE_NOOP("Relative date filters", "Next 7 days"),
};
// Derived from the table, so it is 13 here; a new interval needs its name at the matching index
// before its number is accepted.
constexpr int intervalCount = int(sizeof(names) / sizeof(names[0]));

QDate monthStart(const QDate& day, int monthsAhead)
{
    // Going to day 1 first keeps addMonths() from clamping a day the target month lacks: from 31
    // January, one month ahead gives 1 February.
    return QDate(day.year(), day.month(), 1).addMonths(monthsAhead);
}

QDate yearStart(const QDate& day, int yearsAhead)
{
    return QDate(day.year() + yearsAhead, 1, 1);
}

// First and last day of the interval around the reference day.
std::pair<QDate, QDate> daysOf(I interval, const QDate& day)
{
    switch (interval) {
    case I::Absolute:
        break;
    case I::Yesterday:
        return {day.addDays(-1), day.addDays(-1)};
    case I::Today:
        return {day, day};
    case I::ThisMonth:
    case I::LastMonth:
    case I::NextMonth: {
        const int ahead = interval == I::ThisMonth ? 0 : interval == I::LastMonth ? -1 : 1;
        const QDate first = monthStart(day, ahead);
        // The day before the next month's first is the last day whatever the month's length:
        // NextMonth from 31 January 2024 gives 1 to 29 February.
        return {first, first.addMonths(1).addDays(-1)};
    }
    case I::ThisYear:
    case I::LastYear:
    case I::NextYear: {
        const int ahead = interval == I::ThisYear ? 0 : interval == I::LastYear ? -1 : 1;
        const QDate first = yearStart(day, ahead);
        return {first, first.addYears(1).addDays(-1)};
    }
    case I::Last30Days:
        // The reference day is itself one of the 30, hence 29: from 30 March this starts on 1
        // March.
        return {day.addDays(-29), day};
    case I::Next30Days:
        return {day, day.addDays(29)};
    case I::Last7Days:
        return {day.addDays(-6), day};
    case I::Next7Days:
        return {day, day.addDays(6)};
    }
    return {};
}

QDate orToday(const QDate& reference)
{
    // The local date, read anew on each call.
    return reference.isNull() ? QDate::currentDate() : reference;
}

} // namespace

RelativeInterval::RelativeInterval(RelativeIntervals interval) : RelativeIntervalBase{interval} {}

RelativeInterval::RelativeInterval(int value)
    : RelativeInterval(value > 0 && value < intervalCount ? I(value) : I::Absolute)
{
}

QString RelativeInterval::toString() const
{
    const int value = toInt();
    Q_ASSERT(value >= 0 && value < intervalCount);
    return QString::fromLatin1(names[value]);
}

QDate RelativeInterval::getRelativeStartDate(const QDate& reference) const
{
    return daysOf(interval_, orToday(reference)).first;
}

QDate RelativeInterval::getRelativeEndDate(const QDate& reference) const
{
    return daysOf(interval_, orToday(reference)).second;
}

QList<RelativeIntervals> RelativeInterval::getRelativeFilters(RelativeDateFilters filters, DateFilterRegion region)
{
    const bool future = region == DateFilterRegion::IncludeFuture;
    QList<I> daily{I::Today, I::Yesterday, I::Last7Days, I::Last30Days};
    QList<I> monthly{I::ThisMonth, I::LastMonth};
    QList<I> yearly{I::ThisYear, I::LastYear};
    if (future) {
        // Future intervals are appended, so the current and past ones keep their places at the
        // front of each group.
        daily << I::Next7Days << I::Next30Days;
        monthly << I::NextMonth;
        yearly << I::NextYear;
    }
    switch (filters) {
    case RelativeDateFilters::Daily:
        return daily;
    case RelativeDateFilters::Monthly:
        return monthly;
    case RelativeDateFilters::Yearly:
        return yearly;
    case RelativeDateFilters::DailyAndMonthly:
        return daily + monthly;
    case RelativeDateFilters::MonthlyAndYearly:
        return monthly + yearly;
    }
    return {};
}

} // namespace sarvik::common
