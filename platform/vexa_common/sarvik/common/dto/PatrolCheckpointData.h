#pragma once

#include "sarvik/common/dto/PatrolCheckpointState.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// State of one checkpoint of a patrol traversal.
struct PatrolCheckpointData
{
    QDateTime timestamp_;
    int readerId_ = 0;
    QString readerName_;
    PatrolCheckpointState state_ = PatrolCheckpointState::NotYet;
    int timeLimit_ = 0;
    int timeItTook_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const PatrolCheckpointData& other) const
    {
        return std::tie(timestamp_, readerId_, readerName_, state_, timeLimit_, timeItTook_)
            == std::tie(other.timestamp_, other.readerId_, other.readerName_, other.state_, other.timeLimit_,
                        other.timeItTook_);
    }
    bool operator!=(const PatrolCheckpointData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PatrolCheckpointData)
