#pragma once

#include "sarvik/common/dto/AuxUserItem.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"

#include <QMap>

namespace sarvik::common {

// A projection page with the users its rows refer to, by user id.
template <typename Row>
struct ProjectionDataResponseWithAuxUserItems : ProjectionDataResponse<Row>
{
    QMap<int, AuxUserItem> auxUserItems_;

    bool operator==(const ProjectionDataResponseWithAuxUserItems& other) const
    {
        return ProjectionDataResponse<Row>::operator==(other) && auxUserItems_ == other.auxUserItems_;
    }
    bool operator!=(const ProjectionDataResponseWithAuxUserItems& other) const { return !(*this == other); }
};

} // namespace sarvik::common
