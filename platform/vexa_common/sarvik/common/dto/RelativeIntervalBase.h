#pragma once

#include "sarvik/common/dto/RelativeIntervals.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// A period relative to the current date; Absolute means fixed dates.
struct RelativeIntervalBase
{
    RelativeIntervals interval_ = RelativeIntervals::Absolute;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const RelativeIntervalBase& other) const
    {
        return std::tie(interval_) == std::tie(other.interval_);
    }
    bool operator!=(const RelativeIntervalBase& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RelativeIntervalBase)
