#pragma once

#include "sarvik/common/dto/RelativeBalancePeriodIntervals.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// A balance period relative to the one that holds today.
struct RelativeBalancePeriodIntervalBase
{
    RelativeBalancePeriodIntervals interval_ = RelativeBalancePeriodIntervals::CurrentPeriod;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const RelativeBalancePeriodIntervalBase& other) const
    {
        return std::tie(interval_) == std::tie(other.interval_);
    }
    bool operator!=(const RelativeBalancePeriodIntervalBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RelativeBalancePeriodIntervalBase)
