#pragma once

#include "sarvik/common/dto/EventTestMode.h"
#include "sarvik/common/dto/EventTestPushMode.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// Settings of an event stress test.
struct EventStressTestParameters
{
    int acuId_ = 0;
    EventTestMode eventTestMode_ = EventTestMode::Off;
    EventTestPushMode eventTestPushMode_ = EventTestPushMode::Off;
    int eventCount_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const EventStressTestParameters& other) const
    {
        return std::tie(acuId_, eventTestMode_, eventTestPushMode_, eventCount_)
            == std::tie(other.acuId_, other.eventTestMode_, other.eventTestPushMode_, other.eventCount_);
    }
    bool operator!=(const EventStressTestParameters& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::EventStressTestParameters)
