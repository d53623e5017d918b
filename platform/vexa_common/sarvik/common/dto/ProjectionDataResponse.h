#pragma once

#include <QList>

#include <memory>
#include <tuple>

namespace sarvik::common {

class DataSet;

// One page of projection rows: the entities the rows refer to, the number of
// all matching rows and the rows of the requested page.
template <typename Row>
struct ProjectionDataResponse
{
    std::shared_ptr<DataSet> dataSet_;
    int totalCount_ = 0;
    QList<Row> rows_;

    bool operator==(const ProjectionDataResponse& other) const
    {
        return std::tie(dataSet_, totalCount_, rows_) == std::tie(other.dataSet_, other.totalCount_, other.rows_);
    }
    bool operator!=(const ProjectionDataResponse& other) const { return !(*this == other); }
};

} // namespace sarvik::common
