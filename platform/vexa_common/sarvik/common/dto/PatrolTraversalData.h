#pragma once

#include "sarvik/common/dto/PatrolCheckpointData.h"

#include <QList>
#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// One traversal of a patrol route with its checkpoint states.
struct PatrolTraversalData
{
    int traversalId_ = 0;
    int routeId_ = 0;
    QList<PatrolCheckpointData> checkpointStates;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const PatrolTraversalData& other) const
    {
        return std::tie(traversalId_, routeId_, checkpointStates)
            == std::tie(other.traversalId_, other.routeId_, other.checkpointStates);
    }
    bool operator!=(const PatrolTraversalData& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PatrolTraversalData)
