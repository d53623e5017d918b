#pragma once

#include <QMetaType>

#include <memory>
#include <tuple>

namespace sarvik::common {

class DataSet;

// The access map's data; the map builder turns it into the grid.
struct AccessMapResult
{
    std::shared_ptr<DataSet> dataSet;

    bool operator==(const AccessMapResult& other) const { return std::tie(dataSet) == std::tie(other.dataSet); }
    bool operator!=(const AccessMapResult& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AccessMapResult)
