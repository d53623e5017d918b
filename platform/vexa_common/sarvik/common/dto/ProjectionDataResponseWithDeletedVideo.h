#pragma once

#include "sarvik/common/dto/ProjectionDataResponse.h"

#include <QSet>

namespace sarvik::common {

// A projection page of events with the ids of recordings that were deleted.
template <typename Row>
struct ProjectionDataResponseWithDeletedVideo : ProjectionDataResponse<Row>
{
    QSet<int> deletedVideoIds_;

    bool operator==(const ProjectionDataResponseWithDeletedVideo& other) const
    {
        return ProjectionDataResponse<Row>::operator==(other) && deletedVideoIds_ == other.deletedVideoIds_;
    }
    bool operator!=(const ProjectionDataResponseWithDeletedVideo& other) const { return !(*this == other); }
};

} // namespace sarvik::common
