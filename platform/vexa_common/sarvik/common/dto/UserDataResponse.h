#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>
#include <tuple>

namespace sarvik::common {

class DataSet;

// Data that belongs to a card or an access-privilege dialog: a data set with named values.
struct UserDataResponse
{
    std::shared_ptr<DataSet> dataSet_;
    QMap<QString, QVariant> values_;

    bool operator==(const UserDataResponse& other) const
    {
        return std::tie(dataSet_, values_) == std::tie(other.dataSet_, other.values_);
    }
    bool operator!=(const UserDataResponse& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::UserDataResponse)
