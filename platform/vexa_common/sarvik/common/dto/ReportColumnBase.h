#pragma once

#include "sarvik/common/dto/ReportColumnTypes.h"
#include "sarvik/common/dto/ReportLevel.h"

#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// One column of a worktime report.
struct ReportColumnBase
{
    ReportColumnTypes columnType_ = ReportColumnTypes::Username;
    int additionalData_ = 0;
    ReportLevel reportLevel_ = ReportLevel::None;
    QString customHeader_;
    int workdayMask_ = 0;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const ReportColumnBase& other) const
    {
        return std::tie(columnType_, additionalData_, reportLevel_, customHeader_, workdayMask_)
            == std::tie(other.columnType_, other.additionalData_, other.reportLevel_, other.customHeader_,
                        other.workdayMask_);
    }
    bool operator!=(const ReportColumnBase& other) const { return !(*this == other); }
    bool operator<(const ReportColumnBase& other) const
    {
        return std::tie(columnType_, additionalData_, reportLevel_, customHeader_, workdayMask_)
            < std::tie(other.columnType_, other.additionalData_, other.reportLevel_, other.customHeader_,
                       other.workdayMask_);
    }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReportColumnBase)
