#include "sarvik/common/Interval.h"

#include <QtGlobal>

#include <algorithm>

namespace sarvik::common {

namespace {

// The ends are sums of minutes in hours: compare them with a tolerance far
// below a minute.
constexpr double Tolerance = 1e-9;

} // namespace

Interval::Interval(double lower, double upper, int type) : lower(lower), upper(upper), type(type) {}

bool Interval::operator==(const Interval& other) const
{
    return type == other.type && qAbs(lower - other.lower) < Tolerance && qAbs(upper - other.upper) < Tolerance;
}

QList<Interval> Interval::combineIntervals(QList<Interval> existing, const Interval& added, double minDistance)
{
    QList<Interval> pieces;
    for (const Interval& each : qAsConst(existing)) {
        if (each.upper < added.lower - Tolerance || each.lower > added.upper + Tolerance) {
            pieces << each;
            continue;
        }
        // What sticks out on either side of the added interval stays.
        if (each.lower < added.lower - minDistance + Tolerance)
            pieces << Interval(each.lower, added.lower - minDistance, each.type);
        if (each.upper > added.upper + minDistance - Tolerance)
            pieces << Interval(added.upper + minDistance, each.upper, each.type);
    }
    pieces << added;
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Interval& a, const Interval& b) { return a.lower < b.lower - Tolerance; });

    QList<Interval> combined;
    for (const Interval& each : qAsConst(pieces)) {
        if (!combined.isEmpty()) {
            Interval& last = combined.last();
            if (last.type == each.type && each.lower - last.upper <= minDistance + Tolerance) {
                last.upper = std::max(last.upper, each.upper);
                continue;
            }
        }
        combined << each;
    }
    return combined;
}

} // namespace sarvik::common
