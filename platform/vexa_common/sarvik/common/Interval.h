#pragma once

#include "vexa_common_export.h"

#include <QList>

namespace sarvik::common {

// A span of hours of the day, both ends included at minute resolution, with
// the integer type of what happens in it (a door mode, an access rule).
class VEXA_COMMON_EXPORT Interval
{
public:
    Interval() = default;
    Interval(double lower, double upper, int type = 0);

    double getLower() const { return lower; }
    double getUpper() const { return upper; }
    int getType() const { return type; }
    void setLower(double value) { lower = value; }
    void setUpper(double value) { upper = value; }
    void setType(int value) { type = value; }
    // Negative when the interval ends before it starts.
    double getLength() const { return upper - lower; }

    bool operator==(const Interval& other) const;
    bool operator!=(const Interval& other) const { return !(*this == other); }

    // existing with added put in, sorted by lower end: added overwrites what
    // it covers, so an interval it lies inside is split in two; neighbours of
    // equal type with no free minDistance between them become one.
    static QList<Interval> combineIntervals(QList<Interval> existing, const Interval& added, double minDistance);

private:
    double lower = 0.0;
    double upper = 0.0;
    int type = 0;
};

} // namespace sarvik::common
