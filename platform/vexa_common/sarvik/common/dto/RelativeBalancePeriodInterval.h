#pragma once

#include "sarvik/common/dto/RelativeBalancePeriodIntervalBase.h"
#include "vexa_common_export.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>

namespace sarvik::db {
class BalancePeriod;
class WorktimeProfile;
} // namespace sarvik::db

namespace sarvik::common {

// The current or the previous balance period of a profile, resolved on a day.
struct VEXA_COMMON_EXPORT RelativeBalancePeriodInterval : RelativeBalancePeriodIntervalBase
{
    RelativeBalancePeriodInterval() = default;
    explicit RelativeBalancePeriodInterval(RelativeBalancePeriodIntervals interval);
    // A value that names no relative period resolves to no period.
    explicit RelativeBalancePeriodInterval(int value);

    int toInt() const { return value; }
    QString toString() const;
    // In the context "RelativeBalancePeriodInterval".
    QString toStringTranslated() const;
    // The period holding the day (an open one holds every day from its
    // start), or the latest one that closed before that period started;
    // null when there is none or the value names no relative period.
    std::shared_ptr<db::BalancePeriod> getRelativeBalancePeriod(const std::shared_ptr<db::WorktimeProfile>& profile,
                                                                const QDate& day) const;
    // What a period list offers for the profile: nothing without one.
    static QList<RelativeBalancePeriodIntervals>
    getRelativeFilters(const std::shared_ptr<db::WorktimeProfile>& profile);

private:
    int value = int(RelativeBalancePeriodIntervals::CurrentPeriod);
};

} // namespace sarvik::common
